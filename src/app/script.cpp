// Strict parsing of script lines: numbers must be whole tokens, commands take exact argument counts.
#include "app/script.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tl {

namespace {

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string token;
    while (in >> token) out.push_back(token);
    return out;
}

bool toNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

std::string stripComment(const std::string& line) {
    const size_t hash = line.find('#');
    std::string kept = hash == std::string::npos ? line : line.substr(0, hash);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t' || kept.back() == '\r')) kept.pop_back();
    return kept;
}

struct LineParser {
    const std::vector<std::string>& t;
    std::string error;

    bool count(size_t n, const char* usage) {
        if (t.size() == n + 1) return true;
        error = std::string("expected '") + usage + "'";
        return false;
    }
    bool number(size_t index, double& out, bool nonNegative) {
        if (!toNumber(t[index], out) || (nonNegative && out < 0.0)) {
            error = "'" + t[index] + "' is not a " + (nonNegative ? "non-negative " : "") + "number";
            return false;
        }
        return true;
    }
    bool point(size_t index, float& x, float& y) {
        double dx = 0, dy = 0;
        if (!number(index, dx, false) || !number(index + 1, dy, false)) return false;
        x = static_cast<float>(dx);
        y = static_cast<float>(dy);
        return true;
    }
};

std::optional<ScriptCommand> parseCommand(const std::vector<std::string>& t, std::string& error) {
    LineParser p{t, {}};
    const std::string& verb = t[0];
    std::optional<ScriptCommand> result;
    if (verb == "wait") {
        double s = 0;
        if (p.count(1, "wait SECONDS") && p.number(1, s, true)) result = script::Wait{s};
    } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
        float x = 0, y = 0;
        const std::string usage = verb + " X Y";
        if (p.count(2, usage.c_str()) && p.point(1, x, y)) {
            if (verb == "tap") result = script::Tap{x, y};
            if (verb == "down") result = script::Down{x, y};
            if (verb == "move") result = script::Move{x, y};
            if (verb == "up") result = script::Up{x, y};
        }
    } else if (verb == "drag") {
        script::Drag d{};
        double s = 0;
        if (p.count(5, "drag X1 Y1 X2 Y2 SECONDS") && p.point(1, d.x1, d.y1) && p.point(3, d.x2, d.y2) &&
            p.number(5, s, true)) {
            d.seconds = s;
            result = d;
        }
    } else if (verb == "key") {
        if (p.count(1, "key escape|f")) {
            if (t[1] == "escape" || t[1] == "f") {
                result = script::Key{t[1]};
            } else {
                p.error = "unknown key '" + t[1] + "' (keys: escape, f)";
            }
        }
    } else if (verb == "aim") {
        if (p.count(1, "aim NAME")) result = script::Aim{t[1]};
    } else if (verb == "expect") {
        if (p.count(1, "expect scene=NAME | pref.KEY=N | match.FIELD=V")) {
            const std::string& what = t[1];
            const size_t eq = what.find('=');
            if (eq == std::string::npos) {
                p.error = "expect needs NAME=VALUE, got '" + what + "'";
            } else {
                const std::string lhs = what.substr(0, eq);
                const std::string value = what.substr(eq + 1);
                double n = 0;
                if (lhs == "scene") {
                    result = script::Expect{script::Expect::Kind::scene, "", value};
                } else if (lhs.rfind("pref.", 0) == 0 && lhs.size() > 5) {
                    if (!toNumber(value, n) || n != std::floor(n)) {
                        p.error = "expect pref." + lhs.substr(5) + " needs a whole number, got '" + value + "'";
                    } else {
                        result = script::Expect{script::Expect::Kind::pref, lhs.substr(5), value};
                    }
                } else if (lhs.rfind("match.", 0) == 0 && lhs.size() > 6) {
                    result = script::Expect{script::Expect::Kind::match, lhs.substr(6), value};
                } else {
                    p.error = "expect knows scene=, pref.KEY= and match.FIELD=, got '" + lhs + "'";
                }
            }
        }
    } else {
        p.error = "unknown command '" + verb + "'";
    }
    if (!result) error = p.error;
    return result;
}

}  // namespace

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = stripComment(raw);
        auto t = tokens(line);
        if (t.empty()) continue;
        if (t[0] == "expect" && t.size() > 2) {
            // The expected value may be a text with spaces: it runs to the end of the line.
            const size_t start = line.find_first_not_of(" \t", line.find("expect") + 6);
            t = {"expect", line.substr(start)};
        }
        std::string error;
        auto command = parseCommand(t, error);
        if (!command) {
            result.error = "line " + std::to_string(number) + ": " + error + ": " + line;
            return result;
        }
        result.lines.push_back({number, line, *command});
    }
    return result;
}

}  // namespace tl
