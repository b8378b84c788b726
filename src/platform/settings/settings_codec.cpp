// Reading settings.toml key by key and writing it back with a comment on each value.
#include "platform/settings/settings_codec.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <toml++/toml.h>

namespace tl {

// Turns the text of settings.toml into SettingsValues and back. Decoding first scans the raw bytes
// for characters the parser must not meet, then parses, then walks sections and keys, looking each
// one up in schema() to find the Reader method that checks it and stores it. A failure in the
// first two steps makes the whole text unreadable; after that a bad entry only adds a line to
// `problems` and leaves its default in place. Encoding fills one fixed template, whose key names
// have to match those in schema().
std::string_view toString(NightPalette palette) {
    switch (palette) {
        case NightPalette::green: return "green";
        case NightPalette::blueYellow: return "blue-yellow";
        case NightPalette::mono: return "mono";
    }
    return "green";
}

// Compares against toString(), so each name is spelled in one place and the match is exact:
// "Green" gives nullopt. A new palette has to join this list too, or its written name would not be
// read back.
std::optional<NightPalette> nightPaletteNamed(std::string_view name) {
    for (NightPalette p : {NightPalette::green, NightPalette::blueYellow, NightPalette::mono}) {
        if (toString(p) == name) return p;
    }
    return std::nullopt;
}

namespace {

// A TOML float always shows a point or an exponent, so 1 is written "1.0".
std::string number(float value) {
    std::string text = fmt::format("{}", value);  // shortest text that reads back as the same float
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

// Renders a value for a log line. Strings get quotes, so the text "1" can be told from the number
// 1.
std::string shown(const toml::node& node) {
    std::ostringstream out;
    if (const auto* text = node.as_string()) {
        out << '"' << text->get() << '"';
    } else {
        node.visit([&out](const auto& value) { out << value; });
    }
    std::string s = out.str();
    // Keeps 37 characters and adds three dots, so a long string or array takes 40 at most.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Checks one value at a time against what its setting accepts. A method writes its target only on
// success, so whatever the target held before is the fallback that the problem line names.
class Reader {
public:
    explicit Reader(DecodedSettings& out) : out_(out) {}

    void problem(const std::string& key, const std::string& why) { out_.problems.push_back(key + ": " + why); }

    // For a sensitivity of 9, the range of 0.1 to 4.0 refuses it, a problem is recorded and the
    // target stays 1.0. The finite test is needed because TOML can spell nan, which compares false
    // with both limits and would otherwise pass.
    void number(const std::string& key, const toml::node& node, SettingRange range, float& target) {
        // Integers count as numbers, so "master = 1" works as well as "master = 1.0".
        const std::optional<double> value = node.is_number() ? node.value<double>() : std::nullopt;
        if (!value) {
            problem(key, shown(node) + " is not a number, so it stays " + tl::number(target));
        } else if (!std::isfinite(*value) || *value < range.low || *value > range.high) {
            problem(key, shown(node) + " is outside " + tl::number(range.low) + " to " + tl::number(range.high) +
                             ", so it stays " + tl::number(target));
        } else {
            target = static_cast<float>(*value);
        }
    }

    void flag(const std::string& key, const toml::node& node, bool& target) {
        if (const auto* value = node.as_boolean()) {
            target = value->get();
        } else {
            problem(key, shown(node) + " is neither true nor false, so it stays " + (target ? "true" : "false"));
        }
    }

    void palette(const std::string& key, const toml::node& node, NightPalette& target) {
        const auto* text = node.as_string();
        // A value that is not a string ends up like an unknown name, so both share one message.
        const auto named = text ? nightPaletteNamed(text->get()) : std::nullopt;
        if (named) {
            target = *named;
        } else {
            problem(key, shown(node) + " is not \"green\", \"blue-yellow\" or \"mono\", so it stays \"" +
                             std::string(toString(target)) + "\"");
        }
    }

    // Steps are checked one by one, so a bad step leaves the others in force. A step that is
    // absent or refused stays unset in zoomMultipliers, which is what makes it turn by its field
    // of view.
    void zoomSteps(const std::string& key, const toml::node& node, SettingsValues& values) {
        const auto* steps = node.as_table();
        if (!steps) {
            problem(key, "is not a table of steps (1 = 0.5), so every step turns by its field of view");
            return;
        }
        for (auto&& [name, value] : *steps) {
            const std::string stepKey = key + "." + std::string(name.str());
            int step = 0;
            // Any character that is not a digit sets 1000, and since that is not below 100 the
            // value sticks: "2x" and "x2" both end at 1000 and are refused. The same limit keeps a
            // long run of digits from overflowing: "1234" goes 1, 12, 123, 1000.
            for (char c : name.str()) step = (c >= '0' && c <= '9' && step < 100) ? step * 10 + (c - '0') : 1000;
            if (name.str().empty() || step < 1 || step > kMaxZoomSteps) {
                problem(stepKey, fmt::format("is not a zoom step (1 to {}), ignored", kMaxZoomSteps));
                continue;
            }
            // Only a target for number() to fill; an unset step has no default multiplier, so this
            // 1.0 is never stored after a failure.
            float multiplier = 1.0f;
            // number() returns nothing, so a grown problem list is how its failure is noticed.
            const std::size_t before = out_.problems.size();
            number(stepKey, value, kZoomMultiplierRange, multiplier);
            if (out_.problems.size() == before) {
                // Steps count from 1 in the file and from 0 in the array: "3 = 0.5" fills index 2.
                values.zoomMultipliers[static_cast<std::size_t>(step - 1)] = multiplier;
            } else {
                // Replaces the line number() just added, which would wrongly say that the step
                // stays at 1.0.
                out_.problems.back() = stepKey + ": " + shown(value) + " is not a number from " +
                                       tl::number(kZoomMultiplierRange.low) + " to " +
                                       tl::number(kZoomMultiplierRange.high) +
                                       ", so the step turns by its field of view";
            }
        }
    }

private:
    // Borrowed from decodeSettings(), so a Reader must not outlive the result it fills.
    DecodedSettings& out_;
};

using KeyReader = std::function<void(Reader&, const std::string&, const toml::node&, SettingsValues&)>;

// Section → key → how it is read.
const std::map<std::string, std::map<std::string, KeyReader>>& schema() {
    // Built once, on first use. A new setting needs an entry here, a field in SettingsValues and a
    // line in encodeSettings(); without the entry, its own written key would be reported as
    // unknown.
    static const std::map<std::string, std::map<std::string, KeyReader>> sections{
        {"look",
         {{"sensitivity", [](Reader& r, const std::string& k, const toml::node& n,
                             SettingsValues& v) { r.number(k, n, kSensitivityRange, v.lookSensitivity); }},
          {"invert_vertical",
           [](Reader& r, const std::string& k, const toml::node& n, SettingsValues& v) { r.flag(k, n, v.invertVertical); }},
          {"zoom_steps",
           [](Reader& r, const std::string& k, const toml::node& n, SettingsValues& v) { r.zoomSteps(k, n, v); }}}},
        {"controls",
         {{"left_handed",
           [](Reader& r, const std::string& k, const toml::node& n, SettingsValues& v) { r.flag(k, n, v.leftHanded); }}}},
        {"audio",
         {{"master", [](Reader& r, const std::string& k, const toml::node& n,
                        SettingsValues& v) { r.number(k, n, kVolumeRange, v.masterVolume); }},
          {"music", [](Reader& r, const std::string& k, const toml::node& n,
                       SettingsValues& v) { r.number(k, n, kVolumeRange, v.musicVolume); }},
          {"effects", [](Reader& r, const std::string& k, const toml::node& n,
                         SettingsValues& v) { r.number(k, n, kVolumeRange, v.effectsVolume); }},
          {"ambience", [](Reader& r, const std::string& k, const toml::node& n,
                          SettingsValues& v) { r.number(k, n, kVolumeRange, v.ambienceVolume); }}}},
        {"display",
         {{"fullscreen",
           [](Reader& r, const std::string& k, const toml::node& n, SettingsValues& v) { r.flag(k, n, v.fullscreen); }},
          {"night_vision", [](Reader& r, const std::string& k, const toml::node& n,
                              SettingsValues& v) { r.palette(k, n, v.nightPalette); }}}},
        {"accessibility",
         {{"captions",
           [](Reader& r, const std::string& k, const toml::node& n, SettingsValues& v) { r.flag(k, n, v.captions); }}}},
    };
    return sections;
}

// The packaged parser (3.3) reaches code it marks unreachable, undefined behaviour, on a character
// other than ASCII where it looks for the end of a token ("[looké]", or inside a string that
// follows a broken value). No setting needs one, so it is allowed in comments only, which the
// parser skips safely, and refused everywhere else before the parser sees it, naming the place.
std::optional<std::string> asciiOutsideComments(std::string_view text) {
    // Which kind of text the scan is in. A '#' inside a string starts no comment and a quote
    // inside a comment starts no string, so the scan has to follow both to know where a comment
    // begins.
    enum class In { plain, comment, basic, literal, multiBasic, multiLiteral };
    In in = In::plain;
    int line = 1;
    int column = 1;
    // Near the end of the text substr() returns fewer than three characters, which simply compare
    // unequal.
    const auto opens = [&](std::size_t i, std::string_view quotes) { return text.substr(i, 3) == quotes; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::size_t skip = 0;
        if (static_cast<unsigned char>(c) >= 0x80 && in != In::comment) {
            return fmt::format("line {}, column {}: a character other than ASCII outside a comment", line, column);
        }
        switch (in) {
            case In::plain:
                if (c == '#') in = In::comment;
                if (c == '"') {
                    in = opens(i, R"(""")") ? In::multiBasic : In::basic;
                    // Steps over the other two opening quotes; otherwise the scan would take them
                    // for content and could pair them with a quote that follows.
                    skip = in == In::multiBasic ? 2 : 0;
                }
                if (c == '\'') {
                    in = opens(i, "'''") ? In::multiLiteral : In::literal;
                    skip = in == In::multiLiteral ? 2 : 0;
                }
                break;
            case In::comment:
                if (c == '\n') in = In::plain;
                break;
            case In::basic:
                // Passes over the escaped character, so \" does not end the string.
                if (c == '\\') skip = 1;
                // A single-line string cannot cross a newline, so an unclosed one ends here and
                // the next line is scanned as plain text; the parser reports the missing quote.
                if (c == '"' || c == '\n') in = In::plain;
                break;
            case In::literal:
                // Literal strings have no escapes, so a backslash is ordinary here and the next
                // quote closes.
                if (c == '\'' || c == '\n') in = In::plain;
                break;
            case In::multiBasic:
                if (c == '\\') skip = 1;
                if (opens(i, R"(""")")) {
                    skip = 2;
                    in = In::plain;
                }
                break;
            case In::multiLiteral:
                if (opens(i, "'''")) {
                    skip = 2;
                    in = In::plain;
                }
                break;
        }
        // Counts the current character and the skipped ones together, so a newline behind a
        // backslash still advances the line. The bounds test covers a text that ends in a
        // backslash.
        for (std::size_t k = 0; k <= skip && i + k < text.size(); ++k) {
            if (text[i + k] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        i += skip;
    }
    return std::nullopt;
}

}  // namespace

// `out` starts with every default, and readers overwrite single fields. Both early returns come
// before any field is touched, so unreadable text yields pure defaults.
DecodedSettings decodeSettings(std::string_view text) {
    DecodedSettings out;
    if (const auto problem = asciiOutsideComments(text)) {
        out.unreadable = true;
        out.syntaxError = *problem;
        return out;
    }
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& error) {
        out.unreadable = true;
        out.syntaxError = fmt::format("line {}, column {}: {}", error.source().begin.line,
                                      error.source().begin.column, error.description());
        return out;
    }
    Reader reader(out);
    for (auto&& [sectionName, sectionNode] : root) {
        const std::string section(sectionName.str());
        const auto found = schema().find(section);
        // An unknown section costs one problem line, however many keys it holds.
        if (found == schema().end()) {
            reader.problem(section, "is not a setting, ignored");
            continue;
        }
        const auto* table = sectionNode.as_table();
        if (!table) {
            reader.problem(section, "is not a table, so its settings keep their defaults");
            continue;
        }
        for (auto&& [keyName, node] : *table) {
            const std::string key = section + "." + std::string(keyName.str());
            const auto keyReader = found->second.find(std::string(keyName.str()));
            if (keyReader == found->second.end()) {
                reader.problem(key, "is not a setting, ignored");
                continue;
            }
            // The full name, such as "audio.music", is passed only for messages; the schema entry
            // already fixes which field is written.
            keyReader->second(reader, key, node, out.values);
        }
    }
    return out;
}

// Builds the text from the values alone, so comments a player added and keys the game does not
// know are gone after the next save.
std::string encodeSettings(const SettingsValues& v) {
    std::string zoom;
    for (std::size_t i = 0; i < v.zoomMultipliers.size(); ++i) {
        // Unset steps are left out, so they read back as unset. With only index 1 set to 0.5, the
        // table holds the single line "2 = 0.5".
        if (v.zoomMultipliers[i]) zoom += fmt::format("{} = {}\n", i + 1, number(*v.zoomMultipliers[i]));
    }
    auto yes = [](bool b) { return b ? "true" : "false"; };
    // Arguments fill the braces by position, so they must keep the template's order: swapping two
    // volumes would still compile. [look.zoom_steps] has to follow the plain [look] keys, since a
    // key written below that header would belong to the steps.
    return fmt::format(
        "# Timberline's settings; the game rewrites this file when they change on its settings screen.\n"
        "# A value it cannot use keeps its default, and the log names it.\n"
        "\n"
        "[look]\n"
        "# Every turn from a drag, {} to {}.\n"
        "sensitivity = {}\n"
        "# true: dragging down looks up.\n"
        "invert_vertical = {}\n"
        "\n"
        "# Turn multiplier of each zoom step ({} to {}). A step not listed turns by its field of view\n"
        "# over the unzoomed one, so a drag moves the target the same on screen at every magnification.\n"
        "[look.zoom_steps]\n"
        "{}"
        "\n"
        "[controls]\n"
        "# true: the fire and zoom buttons change sides.\n"
        "left_handed = {}\n"
        "\n"
        "[audio]\n"
        "# Volumes from 0 to 1.\n"
        "master = {}\n"
        "music = {}\n"
        "effects = {}\n"
        "ambience = {}\n"
        "\n"
        "[display]\n"
        "fullscreen = {}\n"
        "# \"green\", \"blue-yellow\" (safe for every kind of colour vision) or \"mono\".\n"
        "night_vision = \"{}\"\n"
        "\n"
        "[accessibility]\n"
        "# Captions with a direction arrow for the sounds that matter.\n"
        "captions = {}\n",
        number(kSensitivityRange.low), number(kSensitivityRange.high), number(v.lookSensitivity),
        yes(v.invertVertical), number(kZoomMultiplierRange.low), number(kZoomMultiplierRange.high), zoom,
        yes(v.leftHanded), number(v.masterVolume), number(v.musicVolume), number(v.effectsVolume),
        number(v.ambienceVolume), yes(v.fullscreen), toString(v.nightPalette), yes(v.captions));
}

}  // namespace tl
