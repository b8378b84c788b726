// The browser build played by touch in the system's Chromium: from the menu into the first stag
// level, looking round with one finger while another fires, out of time to the result panel and
// home, then a reload that must find the saves where the game left them. The budgets are
// measured on the way and printed beside their figures.
//
// node browser_test.mjs [BUILD_FOLDER]   (default: build-web/ of this checkout)
// Exit 0 passed, 1 failed, 77 skipped (the first line says why).
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const buildFolder = resolve(process.argv[2] || join(root, 'build-web'));
const chromiumPath = process.env.TIMBERLINE_CHROMIUM || '/usr/bin/chromium';
const SKIP = 77;

const budgets = { downloadBytes: 4e6, firstFrameMs: 1500, framesPerSecond: 30 };
// A phone held sideways (pixel ratio 1: the software GL draws every pixel on the CPU).
const viewport = { width: 844, height: 390 };
// The game's screens are laid out in a design space of 1024 × 768 (the HUD's 1024 × 728) scaled
// to the screen, so the taps are the end-to-end scripts' design points, scaled the same way.
const design = (x, y, height = 768) => [(x * viewport.width) / 1024, (y * viewport.height) / height];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
  return ok;
}

// The timed budgets (start, frame rate) are read off a shared machine whose load moves them;
// they print their verdict beside the figure and fail the test only with TIMBERLINE_WEB_STRICT=1.
// The download size is the same on every machine and always counts.
const strict = process.env.TIMBERLINE_WEB_STRICT === '1';
function budget(ok, what) {
  if (strict) return check(ok, what);
  console.log(`${ok ? 'ok  ' : 'OVER'} ${what}${ok ? '' : ' (timed budget: printed, not failed; TIMBERLINE_WEB_STRICT=1 fails it)'}`);
  return ok;
}

function skip(why) {
  console.log(`browser test skipped: ${why}`);
  process.exit(SKIP);
}

function downloadSize() {
  let total = 0;
  const parts = [];
  for (const name of ['timberline.wasm', 'timberline.js', 'timberline.data']) {
    const bytes = gzipSync(readFileSync(join(buildFolder, name)), { level: 9 }).length;
    parts.push(`${name} ${(bytes / 1e6).toFixed(2)}`);
    total += bytes;
  }
  return { total, parts };
}

function startServer() {
  return new Promise((resolvePromise, reject) => {
    const server = spawn('python3', [join(root, 'scripts', 'web-serve.py'), buildFolder, '--port', '0', '--quiet'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const line = text.split('\n')[0];
      if (text.includes('\n')) resolvePromise({ server, url: line.trim() });
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (exit ${code})`)));
    // However the test ends, the server goes with it.
    process.on('exit', () => server.kill());
  });
}

async function main() {
  for (const name of ['index.html', 'timberline.js', 'timberline.wasm', 'timberline.data']) {
    if (!existsSync(join(buildFolder, name))) skip(`${join(buildFolder, name)} is missing; scripts/web-build makes it`);
  }
  if (!existsSync(chromiumPath)) skip(`no Chromium at ${chromiumPath} (scripts/setup --web installs it)`);
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch (error) {
    skip(`playwright-core is not installed in tests/web (npm ci there): ${error.message}`);
  }
  let browser;
  try {
    // WebGL on the CPU: headless Chromium has no GPU here, and SwiftShader is its software GL.
    browser = await chromium.launch({
      executablePath: chromiumPath,
      args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    });
  } catch (error) {
    skip(`Chromium (${chromiumPath}) cannot start here: ${error.message.split("\n")[0]}`);
  }

  const download = downloadSize();
  console.log(`download (gzip): ${(download.total / 1e6).toFixed(2)} MB = ${download.parts.join(' + ')} MB; ` +
              `budget <= ${(budgets.downloadBytes / 1e6).toFixed(2)} MB`);
  check(download.total <= budgets.downloadBytes, 'compressed download within budget');

  const { server, url } = await startServer();
  try {
    await play(browser, url);
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(failures === 0 ? 'browser test: passed' : `browser test: ${failures} check(s) failed`);
  process.exit(failures === 0 ? 0 : 1);
}

// The same figure from the two builds of the ray-cast program, vector paths on and off, in
// Node's engine (the browser's): the vector paths must keep their lead in wasm.
function rayCastLead() {
  const figure = (flavour) => {
    const program = join(buildFolder, `ray_figure_${flavour}.js`);
    if (!existsSync(program)) return null;
    // This emscripten loads its wasm through fetch when there is one; from a file it must not.
    return Number(execFileSync(process.execPath, ['--no-experimental-fetch', program], { encoding: 'utf8' }).trim());
  };
  const vector = figure('simd');
  const plain = figure('scalar');
  if (vector === null || plain === null) {
    check(false, 'the ray-cast programs ray_figure_simd.js and ray_figure_scalar.js are built');
    return;
  }
  console.log(`ray casts in Node's wasm: ${(vector / 1e6).toFixed(2)} M rays/s with SIMD, ` +
              `${(plain / 1e6).toFixed(2)} M plain (${(vector / plain).toFixed(1)}x)`);
  check(vector > plain, 'the vector paths keep their lead in wasm');
}

async function play(browser, url) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  const touch = await context.newCDPSession(page);

  const call = (name, type = 'number', types = [], args = []) =>
    page.evaluate(([n, t, ts, as]) => Module.ccall(n, t, ts, as), [name, type, types, args]);
  const report = async () => JSON.parse(await call('timberline_report', 'string'));
  const scene = () => call('timberline_scene', 'string');
  // Every look into the page runs on the game's thread, so a slow poll leaves the frames alone.
  const until = (what, test, seconds = 10, every = 50) =>
    (async () => {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        if (await test()) return check(true, what);
        if (Date.now() > end) return check(false, `${what} within ${seconds} s`);
        await page.waitForTimeout(every);
      }
    })();
  const inScene = (name, seconds) => until(`scene ${name}`, async () => (await scene()) === name, seconds);

  // Fingers by id, as a phone reports them: each has its own start, moves and end.
  const fingers = new Map();
  const send = (type) =>
    touch.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: [...fingers.entries()].map(([id, [x, y]]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  const down = async (id, x, y) => { fingers.set(id, [x, y]); await send('touchStart'); };
  const move = async (id, x, y) => { fingers.set(id, [x, y]); await send('touchMove'); };
  const up = async (id) => {
    // touchEnd lists the fingers that stay; the one lifted is the one missing.
    fingers.delete(id);
    await send('touchEnd');
  };
  const tap = async ([x, y]) => {
    await down(9, x, y);
    await page.waitForTimeout(60);
    await up(9);
  };

  // Every value the loading bar shows, from the first paint on.
  await page.addInitScript(() => {
    window.tlBarValues = [];
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.getElementById('loading');
      const note = () => window.tlBarValues.push(Number(bar.getAttribute('aria-valuenow')));
      note();
      new MutationObserver(note).observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
    });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.tlFirstFrameAt, null, { timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => Module.tlFirstFrameAt);
  console.log(`first menu frame: ${firstFrameMs.toFixed(0)} ms after navigation; budget <= ${budgets.firstFrameMs} ms`);
  budget(firstFrameMs <= budgets.firstFrameMs, 'first menu frame within budget');
  check((await scene()) === 'Newmenu', 'the game opens on the main menu');
  const bar = await page.evaluate(() => window.tlBarValues);
  check(bar.length >= 3 && bar[bar.length - 1] === 100 && bar.every((v, i) => i === 0 || v >= bar[i - 1]),
        `the loading bar fills while the game loads (${bar.join(' ')} %)`);
  check(await page.evaluate(() => document.getElementById('loading').classList.contains('done')),
        'the loading bar is gone once the menu shows');

  // Turned upright and back: the canvas follows, and upright a phone is asked to turn.
  const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await page.setViewportSize({ width: viewport.height, height: viewport.width });
  await until('the canvas follows the phone upright',
              async () => JSON.stringify(await canvasSize()) === JSON.stringify([viewport.height, viewport.width]), 5);
  const asked = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
  check(asked, 'upright, the page asks for landscape');
  await page.setViewportSize(viewport);
  await until('the canvas follows the phone turned back',
              async () => JSON.stringify(await canvasSize()) === JSON.stringify([viewport.width, viewport.height]), 5);
  check(await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display === 'none'),
        'in landscape nothing covers the game');

  const rays = await call('timberline_ray_figure', 'number', ['number'], [1.0]);
  console.log(`ray casts in the browser (wasm SIMD): ${(rays / 1e6).toFixed(2)} M rays/s`);
  rayCastLead();

  // Play once the menu has slid in, hunt on the carousel's first animal (the stag), its level 1.
  await page.waitForTimeout(2000);
  await tap(design(853, 483));
  await inScene('NewAnimal');
  await page.waitForTimeout(1000);
  await tap(design(844, 719));
  await inScene('LevelSelection');
  await page.waitForTimeout(800);
  await tap(design(140, 324));
  if (!(await inScene('Level6', 15))) return;
  await page.waitForTimeout(1000);
  // The HUD's start button.
  await tap(design(512, 615, 728));
  await until('the hunt starts', async () => (await report()).match.gameover === false);

  // The frame rate, looking the way the level starts (towards its stags), with no call into
  // the page meanwhile: each one runs on the game's thread. The 3D picture's scale follows
  // the frame rate unless TIMBERLINE_WEB_SCENE_SCALE holds it (to compare scales).
  const heldScale = Number(process.env.TIMBERLINE_WEB_SCENE_SCALE || 0);
  if (heldScale > 0) await call('timberline_fix_scene_scale', null, ['number'], [heldScale]);
  await page.waitForTimeout(500);
  const framesBefore = await call('timberline_frames');
  await call('timberline_busy_ms');
  const started = Date.now();
  await page.waitForTimeout(5000);
  const fps = ((await call('timberline_frames')) - framesBefore) / ((Date.now() - started) / 1000);
  const busy = await call('timberline_busy_ms');
  const sceneScale = await call('timberline_scene_scale');
  const load = loadavg()[0];
  const cores = cpus().length;
  console.log(`level frame rate: ${fps.toFixed(1)} frames/s at ${viewport.width}x${viewport.height}, ` +
              `the 3D picture at ${sceneScale.toFixed(2)} of it${heldScale > 0 ? ' (held)' : ''} ` +
              `(${busy.toFixed(1)} ms a frame on the page's thread; load average ${load.toFixed(1)} on ${cores} cores); ` +
              `budget >= ${budgets.framesPerSecond}`);
  // Software GL shares the processors with everything else: on a machine busier than it has
  // cores the figure says more about the others than about the game.
  const overloaded = load > cores ? ' (the machine has more work than cores)' : '';
  budget(fps >= budgets.framesPerSecond, `level frame rate within budget${overloaded}`);

  await call('timberline_ask_picture', null);
  await page.waitForTimeout(300);
  const colours = await call('timberline_picture_colours');
  check(colours >= 20, `the level is drawn (${colours} colours among the sampled pixels)`);
  // For a person to look at; the test reads the pixels itself.
  await page.screenshot({ path: join(buildFolder, 'browser_test_level.png') });

  // One thumb looks round and stays down while the other fires.
  const [lookX, lookY] = design(400, 400);
  await down(1, lookX, lookY);
  for (let step = 1; step <= 10; ++step) {
    await move(1, lookX + step * 20, lookY - step * 2);
    await page.waitForTimeout(30);
  }
  await down(2, ...design(904, 648));
  await page.waitForTimeout(80);
  await up(2);
  await page.waitForTimeout(200);
  await up(1);
  await until('the shot goes off', async () => (await report()).match.firestatus === true, 3);
  const view = (await report()).view;
  check(view && Math.abs(view.yaw) > 1, `the drag turned the view (yaw ${view && view.yaw.toFixed(1)})`);

  // Out of time to the result panel.
  await until('the mission ends', async () => (await report()).match.missionfailed === true, 60, 1000);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(buildFolder, 'browser_test_result.png') });
  // Home on the failure panel.
  await tap(design(884, 700, 728));
  await inScene('Newmenu');

  // Saves: what the game holds now must come back after a reload, once the copy to IndexedDB is done.
  const saved = (await report()).prefs;
  await until('the saves reach IndexedDB', () =>
    page.evaluate(() => (Module.tlSaveCopies || 0) > 0 && !Module.tlSaveCopying), 10);
  check(saved.Staglevel1 === 1 && Object.keys(saved).length > 3, `the run saved its progress (${JSON.stringify(saved)})`);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.tlFirstFrameAt, null, { timeout: 30000 });
  const loaded = (await report()).prefs;
  check(JSON.stringify(loaded) === JSON.stringify(saved), `the saves survive a reload (${JSON.stringify(loaded)})`);

  // Quit on the menu, once it has slid in: the page says the game has ended and stops drawing.
  await page.waitForTimeout(2000);
  await tap(design(136, 700));
  await until('the page says the game has ended',
              () => page.evaluate(() => document.getElementById('ended').classList.contains('shown')), 5);

  check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.join('; ') : ''}`);
  await context.close();
}

main().catch((error) => {
  console.log(`FAIL ${error.stack || error}`);
  process.exit(1);
});
