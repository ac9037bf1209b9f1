#pragma once

#include <string>

namespace kreslio {

struct TReport;

// The report as one HTML page that holds its pictures (data: PNG), opens
// offline and prints on A4. Date is the date the page shows it was made.
std::string ReportHtml(const TReport& Report, const std::string& Date);

// Bytes as base64 (RFC 4648, with padding).
std::string Base64(const std::string& Bytes);

} // namespace kreslio
