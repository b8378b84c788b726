// The sniper rig's shared hit flags by name, for the headless report's match section.
#pragma once

#include <vector>

#include "level/report_fields.hpp"

namespace tl {

/// `hitbody`, `bodytext`, `Hit_Body.name`, `hithead`, `headtext`, `hitbullet`.
std::vector<ReportField> rigReportFields();

}  // namespace tl
