// The report as one JSON object, for scripts that check a list file without reading the text report.
#pragma once

#include "app/preview/ReportWriter.h"

#include <ostream>

void WriteJsonReport(std::ostream& out, const ReportInput& input);
