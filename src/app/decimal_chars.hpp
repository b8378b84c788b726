// Decimal text to double with std::from_chars's rules, also where the C++ library lacks the floating-point overload.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace tl {

/// std::from_chars(first, last, value) for a double in its general format: no leading spaces,
/// no '+', no hex prefix. The browser build's library has only the integer overloads, so there
/// strtod reads a copy after those forms are refused up front.
inline std::from_chars_result decimalFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool refused = digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n' ||
                         (*digits == '0' && digits + 1 != last && (digits[1] == 'x' || digits[1] == 'X'));
    if (refused) return {first, std::errc::invalid_argument};
    const std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
#endif
}

}  // namespace tl
