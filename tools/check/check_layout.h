// Checks a data file's keys and blocks against what its loader reads: unknown names, repeated keys, values
// that do not scan, and text the reader never sees.
#pragma once

#include "tools/check/check_report.h"
#include "tools/check/key_rules.h"
#include "tools/check/source_text.h"

#include <string>

void CheckLayout(const nsSourceText& source, const nsBlockRule& root, const std::string& file,
                 nsCheckReport& report);

// The known name nearest to name (at most two edits away), or "" when none is that close.
std::string NearestName(const std::string& name, const std::vector<std::string>& known);
