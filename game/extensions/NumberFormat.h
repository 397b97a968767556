#pragma once
#include <string>
#include <string_view>

namespace game {

// Number text the same everywhere (no locale), shared by the counters'
// compact format and the log lines.
class NumberFormat {
public:
    // A number in a numeric format pattern: custom patterns of '0' (digit),
    // '#' (optional digit), '.' and ',' (grouping) such as "0.0", "0.##",
    // "#,##0"; or the standard "F<n>" (fixed) and "N<n>" (grouped). Halves are
    // rounded away from zero on the decimal text. An unknown pattern writes the
    // shortest exact text.
    static std::string FormatNumber(double value, std::string_view format);
    // The same from a float's own shortest digits (0.15f is 0.15, not 0.1500000059...).
    static std::string FormatNumber(float value, std::string_view format);

    // sign + leading digits + "." + next digit + suffix (K, M, B, T, Q), for
    // four digits or more; the remaining digits are dropped.
    static std::string Compact(const std::string& sign, const std::string& digits);
    // Decimal digits of a non-negative whole number held in a double.
    static std::string WholeDigits(double whole);
};

}  // namespace game
