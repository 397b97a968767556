/*
 * Writes numbers as text by working on decimal digits instead of binary values. Format splits the
 * value into integer and fraction digits, reads the pattern, rounds and trims the digits, and puts
 * sign, grouping and point back at the end. Compact is a separate path that takes digits already
 * made by its caller and only cuts them. Nothing is kept between calls.
 */
#include "game/extensions/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Math.h"

namespace game {
namespace {

struct Suffix {
    const char* text;
    size_t digits;
};

// The returned count is how many trailing digits the suffix replaces: 7 to 9 digits give M and 6,
// which leaves one to three in front. From 16 digits on Q stays, so 19 digits keep four in front.
Suffix SuffixFor(size_t n) {
    if (n >= 16) return {"Q", 15};
    if (n >= 13) return {"T", 12};
    if (n >= 10) return {"B", 9};
    if (n >= 7) return {"M", 6};
    return {"K", 3};
}

std::string WholeDigitsOf(double whole) {
    // The largest double has 309 digits, so 400 characters hold any finite value.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

// The shortest decimal form that reads back as value (in its own precision),
// as integer and fraction digits.
template <class T>
void ShortestDigits(T value, std::string& integerDigits, std::string& fractionDigits) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed);
    // A value too long for the buffer, such as 1e100, makes to_chars fail; it is then written as a
    // whole number without fraction digits.
    const std::string s = ec == std::errc() ? std::string(text, end) : WholeDigitsOf(std::fabs(value));
    const size_t dot = s.find('.');
    integerDigits = dot == std::string::npos ? s : s.substr(0, dot);
    fractionDigits = dot == std::string::npos ? "" : s.substr(dot + 1);
}

// Rounds integer.fraction to the given number of fraction digits, halves away
// from zero, on the decimal text.
void RoundDigits(std::string& integerDigits, std::string& fractionDigits, size_t keep) {
    if (fractionDigits.size() <= keep) {
        fractionDigits.append(keep - fractionDigits.size(), '0');
        return;
    }
    // One digit decides: 9.96 kept to one digit sees the 6, cuts to 9.9 and carries through both
    // nines to 00; the inserted 1 makes 100, split again as 10 and 0.
    const bool isRoundingUp = fractionDigits[keep] >= '5';
    fractionDigits.resize(keep);
    if (!isRoundingUp) return;
    std::string all = integerDigits + fractionDigits;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[i] == '9') {
            all[i] = '0';
        } else {
            ++all[i];
            break;
        }
    }
    // The carry ran off the front, so the digits were nines throughout and the number grows by one
    // place.
    if (i < 0) all.insert(all.begin(), '1');
    integerDigits = all.substr(0, all.size() - keep);
    fractionDigits = all.substr(all.size() - keep);
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one before the 2 and
        // one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

struct Pattern {
    size_t minInteger = 1;
    size_t minFraction = 0;
    size_t maxFraction = 0;
    bool isGrouped = false;
    bool isValid = false;
};

// Early returns leave isValid false, which makes Format fall back to the shortest text.
Pattern ParsePattern(std::string_view format) {
    Pattern p;
    if (format.size() >= 1 && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
        int digits = 2;
        if (format.size() > 1) {
            auto [ptr, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), digits);
            if (ec != std::errc() || ptr != format.data() + format.size() || digits < 0 || digits > 20)
                return p;
        }
        p.minFraction = p.maxFraction = static_cast<size_t>(digits);
        p.isGrouped = format[0] == 'N' || format[0] == 'n';
        p.isValid = true;
        return p;
    }
    if (format.empty()) return p;
    // Custom patterns ask for as many integer digits as they have zeros before the point, so
    // "#.##" writes 0.5 as ".5" while "F1" writes "0.5".
    p.minInteger = 0;
    bool isFraction = false;
    for (char ch : format) {
        if (ch == '.') {
            if (isFraction) return p;
            isFraction = true;
        } else if (ch == ',') {
            if (isFraction) return p;
            p.isGrouped = true;
        } else if (ch == '0') {
            if (isFraction) {
                if (p.maxFraction != p.minFraction) return p;  // '0' after '#'
                ++p.minFraction;
                ++p.maxFraction;
            } else {
                ++p.minInteger;
            }
        } else if (ch == '#') {
            // Before the point '#' changes nothing, since integer digits are not cut to the
            // pattern's length.
            if (isFraction) ++p.maxFraction;
        } else {
            return p;
        }
    }
    p.isValid = true;
    return p;
}

}  // namespace

// Needs at least four digits, or the subtraction leaves no leading digit. For 12345 the suffix
// takes 3, lead is 2 and the text is "12.3K".
std::string NumberFormat::Compact(const std::string& sign, const std::string& digits) {
    const Suffix suffix = SuffixFor(digits.size());
    const size_t lead = digits.size() - suffix.digits;
    return sign + digits.substr(0, lead) + "." + digits[lead] + suffix.text;
}

namespace {

template <class T>
std::string Format(T value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string integerDigits, fractionDigits;
    ShortestDigits(value, integerDigits, fractionDigits);
    const Pattern p = ParsePattern(format);
    if (!p.isValid) {
        std::string out = (value < 0 ? "-" : "") + integerDigits;
        return fractionDigits.empty() ? out : out + "." + fractionDigits;
    }
    // Rounding the text makes the double 2.675 "2.68" under "F2", although its binary value lies
    // slightly below the half.
    RoundDigits(integerDigits, fractionDigits, p.maxFraction);
    while (fractionDigits.size() > p.minFraction && fractionDigits.back() == '0') fractionDigits.pop_back();
    integerDigits.erase(0, std::min(integerDigits.find_first_not_of('0'), integerDigits.size()));
    if (integerDigits.size() < p.minInteger) integerDigits.insert(0, p.minInteger - integerDigits.size(), '0');
    // The sign is decided after rounding, so -0.04 under "0.0" gives "0.0" and not "-0.0".
    const bool isZero = integerDigits.find_first_not_of('0') == std::string::npos &&
                        fractionDigits.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !isZero) ? "-" : "";
    out += p.isGrouped ? Grouped(integerDigits) : integerDigits;
    if (!fractionDigits.empty()) out += "." + fractionDigits;
    // A pattern without zeros, such as "#", leaves no digits for 0; a single "0" stands in.
    return out.empty() || out == "-" ? "0" : out;
}

}  // namespace

std::string NumberFormat::FormatNumber(double value, std::string_view format) { return Format(value, format); }
std::string NumberFormat::FormatNumber(float value, std::string_view format) { return Format(value, format); }

}  // namespace game

namespace game {
std::string NumberFormat::WholeDigits(double whole) { return WholeDigitsOf(whole); }
}  // namespace game
