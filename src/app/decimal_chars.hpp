// Decimal text to double with std::from_chars's rules, also where the C++ library lacks the floating-point overload.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace tl {

/// What std::from_chars(first, last, value) does for a double in its general format, through
/// strtod on a copy: the forms strtod takes and from_chars does not are kept from it (leading
/// spaces and '+' are refused; of "0x…" only the 0 is read). For a C++ library with only the integer overloads (the
/// browser build's); the tests hold it to std::from_chars where both exist.
inline std::from_chars_result decimalFromCharsByStrtod(const char* first, const char* last, double& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool refused = digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n';
    if (refused) return {first, std::errc::invalid_argument};
    const bool hex = *digits == '0' && digits + 1 != last && (digits[1] == 'x' || digits[1] == 'X');
    const std::string copy(first, hex ? digits + 1 : last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

/// std::from_chars for a double, or the strtod stand-in where the library lacks it.
inline std::from_chars_result decimalFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return decimalFromCharsByStrtod(first, last, value);
#endif
}

}  // namespace tl
