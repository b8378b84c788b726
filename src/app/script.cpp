// Strict parsing of script lines: numbers must be whole tokens in range, commands take exact argument counts.
#include "app/script.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "app/decimal_chars.hpp"

namespace tl {

namespace {

// Splitting on runs of whitespace drops leading and trailing blanks, and a blank line gives an
// empty vector, which parseScript skips before anything reads t[0].
std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string token;
    while (in >> token) out.push_back(token);
    return out;
}

// The cut is at the first '#', even one inside double quotes, so a text value cannot contain it.
// The trim also removes the '\r' that getline leaves from a CRLF file, which would otherwise end
// up in an expected text running to the end of the line.
std::string stripComment(const std::string& line) {
    const size_t hash = line.find('#');
    std::string kept = hash == std::string::npos ? line : line.substr(0, hash);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t' || kept.back() == '\r')) kept.pop_back();
    return kept;
}

/// Why a token is not the number asked for.
enum class Fault { none, notANumber, notFinite, outOfRange };

/// The whole token as an integer of type T (no sign but '-', no spaces, no exponent).
template <class T>
Fault readWhole(std::string_view text, T& out) {
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, out);
    // On overflow from_chars still moves past every digit, so for a 32-bit T "99999999999" is out
    // of range, while "99999999999x" stops short of the end and is not a number.
    if (ec == std::errc::result_out_of_range && end == last) return Fault::outOfRange;
    // An empty token lands here, and so does "1.5", because reading stops at the '.' with text
    // left over.
    if (ec != std::errc{} || end != last) return Fault::notANumber;
    return Fault::none;
}

/// The whole token as a finite decimal ("1.5", "-2", "6e2").
Fault readDecimal(std::string_view text, double& out) {
    const char* last = text.data() + text.size();
    const auto [end, ec] = decimalFromChars(text.data(), last, out);
    if (ec == std::errc::result_out_of_range && end == last) return Fault::outOfRange;
    if (ec != std::errc{} || end != last) return Fault::notANumber;
    // Turning away infinities and NaN here means the callers' range tests only ever compare finite
    // values.
    if (!std::isfinite(out)) return Fault::notFinite;
    return Fault::none;
}

// The text must not be empty, since front() is read unchecked. '+' and '.' count as well, so a
// token such as "+5" goes to the number readers instead of quietly becoming text.
bool startsLikeANumber(std::string_view text) {
    const char c = text.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// Each check returns false and leaves its message in `error`, so checks chain with && and the
// first failure is the one reported. `t` is a reference, so the tokens must outlive the parser.
struct LineParser {
    const std::vector<std::string>& t;
    std::string error;

    // `n` leaves out the verb: "wait 2" is two tokens with n = 1. This has to pass before number
    // or point, which index `t` without a bounds check.
    bool count(size_t n, const char* usage) {
        if (t.size() == n + 1) return true;
        error = std::string("expected '") + usage + "'";
        return false;
    }
    /// Token `index` as a decimal in [lo, hi]; `what` names the quantity for the message.
    bool number(size_t index, double& out, double lo, double hi, const char* what) {
        const std::string& text = t[index];
        switch (readDecimal(text, out)) {
            case Fault::none:
                // A finite value outside [lo, hi] falls through to the same message as one too
                // large to read. `out` has been written by then, so callers may use it only after
                // true.
                if (out >= lo && out <= hi) return true;
                [[fallthrough]];
            case Fault::outOfRange:
                error = fmt::format("'{}' is out of range: {} run from {} to {}", text, what, lo, hi);
                return false;
            case Fault::notFinite:
                error = "'" + text + "' is not a finite number";
                return false;
            case Fault::notANumber:
                break;
        }
        error = "'" + text + "' is not a number";
        return false;
    }
    bool seconds(size_t index, double& out) { return number(index, out, 0.0, script::kMaxSeconds, "seconds"); }
    // Both coordinates are checked as doubles before being narrowed, and x and y are left
    // untouched unless both pass.
    bool point(size_t index, float& x, float& y) {
        double dx = 0, dy = 0;
        const double far = script::kMaxCoordinate;
        if (!number(index, dx, -far, far, "pixel coordinates") || !number(index + 1, dy, -far, far, "pixel coordinates")) {
            return false;
        }
        x = static_cast<float>(dx);
        y = static_cast<float>(dy);
        return true;
    }
};

/// The value of an `expect pref.KEY=` line: prefs hold 32-bit whole numbers.
std::optional<std::int32_t> prefValue(const std::string& key, const std::string& value, std::string& error) {
    std::int32_t n = 0;
    switch (readWhole(value, n)) {
        case Fault::none:
            return n;
        case Fault::outOfRange:
            error = fmt::format("expect pref.{} needs a whole number from {} to {}, got '{}', which is out of range", key,
                                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                value);
            return std::nullopt;
        // An empty value also arrives here, because readWhole finds no digits in it, and it gets
        // its own message.
        default:
            error = value.empty() ? "expect pref." + key + " has no value after '='"
                                  : "expect pref." + key + " needs a whole number, got '" + value + "'";
            return std::nullopt;
    }
}

/// The value of an `expect match.FIELD=` line into `out`, typed as the comment on script::MatchValue says.
bool matchValue(const std::string& field, const std::string& value, script::MatchValue& out, std::string& error) {
    const std::string prefix = "expect match." + field + ": ";
    // This comes first because the front() calls below need at least one character.
    if (value.empty()) {
        error = prefix + "no value after '=' (write \"\" for an empty text)";
        return false;
    }
    if (value.front() == '"') {
        // The size test catches a lone quote, whose first and last character are the same one.
        if (value.size() < 2 || value.back() != '"') {
            error = prefix + "the text " + value + " has no closing '\"'";
            return false;
        }
        // Only the outer quotes go and nothing is unescaped: "42" in quotes becomes the text 42,
        // not a number, and a bare pair of quotes becomes the empty text.
        out.emplace<std::string>(value, 1, value.size() - 2);
        return true;
    }
    if (value == "true" || value == "false") {
        out.emplace<bool>(value == "true");
        return true;
    }
    if (!startsLikeANumber(value)) {
        out.emplace<std::string>(value);
        return true;
    }
    // Whole numbers are tried first, so 3 is stored as an integer, while 3.0 stops at the '.' and
    // is read again below as a double. A whole number too big for 64 bits is an error and does not
    // fall back to a double, which would round it.
    std::int64_t whole = 0;
    switch (readWhole(value, whole)) {
        case Fault::none:
            out.emplace<std::int64_t>(whole);
            return true;
        case Fault::outOfRange:
            error = prefix + "'" + value + "' is out of range for a whole number";
            return false;
        default:
            break;
    }
    double decimal = 0.0;
    switch (readDecimal(value, decimal)) {
        case Fault::none:
            out.emplace<double>(decimal);
            return true;
        case Fault::outOfRange:
            error = prefix + "'" + value + "' is out of range";
            break;
        case Fault::notFinite:
            error = prefix + "'" + value + "' is not a finite number";
            break;
        case Fault::notANumber:
            error = prefix + "'" + value + "' is not a number (a text that starts like one goes in double quotes)";
            break;
    }
    return false;
}

// The split is at the first '=', so the value itself may contain more of them.
std::optional<script::Expect> parseExpect(const std::string& what, std::string& error) {
    using Kind = script::Expect::Kind;
    const size_t eq = what.find('=');
    if (eq == std::string::npos) {
        error = "expect needs NAME=VALUE, got '" + what + "'";
        return std::nullopt;
    }
    const std::string lhs = what.substr(0, eq);
    const std::string value = what.substr(eq + 1);
    if (lhs == "scene") {
        if (value.empty()) {
            error = "expect scene= has no scene name";
            return std::nullopt;
        }
        return script::Expect{Kind::scene, "", value, value};
    }
    // rfind with position 0 is a prefix test. The length test sends a bare "pref." with no key to
    // the final error.
    if (lhs.rfind("pref.", 0) == 0 && lhs.size() > 5) {
        const std::string key = lhs.substr(5);
        const auto n = prefValue(key, value, error);
        if (!n) return std::nullopt;
        return script::Expect{Kind::pref, key, value, *n};
    }
    if (lhs.rfind("match.", 0) == 0 && lhs.size() > 6) {
        const std::string field = lhs.substr(6);
        script::Expect e{Kind::match, field, value, {}};
        // The variant is switched to MatchValue first, so matchValue can write its typed result
        // straight into `e`; on failure `e` is dropped.
        if (!matchValue(field, value, e.value.emplace<script::MatchValue>(), error)) return std::nullopt;
        return e;
    }
    error = "expect knows scene=, pref.KEY= and match.FIELD=, got '" + lhs + "'";
    return std::nullopt;
}

// `t` must hold at least the verb. `result` is set only once every check of a command has passed,
// so an empty result means `p.error` holds the reason.
std::optional<ScriptCommand> parseCommand(const std::vector<std::string>& t, std::string& error) {
    LineParser p{t, {}};
    const std::string& verb = t[0];
    std::optional<ScriptCommand> result;
    if (verb == "wait") {
        double s = 0;
        if (p.count(1, "wait SECONDS") && p.seconds(1, s)) result = script::Wait{s};
    } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up" || verb == "down2" ||
               verb == "move2" || verb == "up2") {
        float x = 0, y = 0;
        const std::string usage = verb + " X Y";
        // For "down2" the trailing 2 selects the second finger and leaves "down" as the action.
        // "tap2" never gets here, as the list above does not accept it.
        const bool second = verb.back() == '2';
        const script::Finger finger = second ? script::Finger::second : script::Finger::first;
        const std::string action = second ? verb.substr(0, verb.size() - 1) : verb;
        if (p.count(2, usage.c_str()) && p.point(1, x, y)) {
            if (action == "tap") result = script::Tap{x, y};
            if (action == "down") result = script::Down{x, y, finger};
            if (action == "move") result = script::Move{x, y, finger};
            if (action == "up") result = script::Up{x, y, finger};
        }
    } else if (verb == "drag") {
        script::Drag d{};
        // Each point takes two tokens, so the points start at 1 and 3 and the seconds are token 5.
        // `d` may be half filled when a check fails, which is why it is copied to `result` only
        // afterwards.
        if (p.count(5, "drag X1 Y1 X2 Y2 SECONDS") && p.point(1, d.x1, d.y1) && p.point(3, d.x2, d.y2) &&
            p.seconds(5, d.seconds)) {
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
            if (auto e = parseExpect(t[1], p.error)) result = std::move(*e);
        }
    } else {
        p.error = "unknown command '" + verb + "'";
    }
    if (!result) error = p.error;
    return result;
}

}  // namespace

// On a bad line the result carries the error together with the lines parsed before it, so callers
// must look at `error` before using `lines`.
ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number matches the line in the file.
        ++number;
        const std::string line = stripComment(raw);
        auto t = tokens(line);
        if (t.empty()) continue;
        if (t[0] == "expect" && t.size() > 2) {
            // The expected value may be a text with spaces: it runs to the end of the line.
            const size_t start = line.find_first_not_of(" \t", line.find("expect") + 6);
            // For expect match.title="Big Deer" the split gives three tokens; taking the rest of
            // the line instead makes it two, with the inner spaces kept as written. Only
            // whitespace can precede the verb, so the first "expect" found is the verb itself.
            t = {"expect", line.substr(start)};
        }
        std::string error;
        auto command = parseCommand(t, error);
        if (!command) {
            result.error = "line " + std::to_string(number) + ": " + error + ": " + line;
            return result;
        }
        result.lines.push_back({number, line, std::move(*command)});
    }
    return result;
}

}  // namespace tl
