// The shared values of a level run by their own names, for the headless report and its expect lines.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tl {

using ReportValue = std::variant<bool, int, double, std::string>;

struct ReportField {
    std::string name;
    ReportValue value;
};

/// Every match-state field, then the touch controls' `firestatus`, `firecount` and `movingTime`.
std::vector<ReportField> matchReportFields();
/// `killedanimals`, `totalanimals`, `headshoots`, `bodyshoots`, `earning`, `score`.
std::vector<ReportField> counterReportFields();
/// `playerhealth`.
double healthReportValue();

}  // namespace tl
