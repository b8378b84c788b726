// The soak's last word on the save: a valid file of known keys and whole numbers, equal to what the game held.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class Prefs;

/// What is wrong with save file `text`, one line each; empty when nothing is.
/// It must be exactly one JSON object (nothing after it), each key once and
/// known to the game (core/pref_keys), each value a whole number in the
/// 32-bit range written without fraction or exponent, and the whole equal to
/// `held`, the values the game held once it had shut down and saved.
std::vector<std::string> saveFileFaults(std::string_view text, const std::map<std::string, int>& held);

/// After a soak, once the game has shut down and saved: reads the file `prefs`
/// is bound to and checks it as above against what `prefs` holds (no file is
/// right only when it holds nothing). Writes each fault, or one line that all
/// is well, to `err`; returns whether all is well.
bool checkSoakSave(const Prefs& prefs, std::ostream& err);

}  // namespace tl
