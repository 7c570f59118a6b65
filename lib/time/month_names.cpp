/*
 * Keeps English month and weekday names beside replaceable ones, and looks them up by number or by
 * their leading characters. Both kinds share one table template that counts from 0. Months count
 * from 1 outside, so their functions shift the number, which also turns the "not found" value of
 * -1 into 0.
 */
#include "lib/time/month_names.h"

#include <array>
#include <string>

#include "lib/support/utf8.h"
#include "lib/time/calendars.h"

namespace zelvanor {
namespace {

constexpr int kCharactersCompared = 3;

/// Lower case for the alphabets of the program's languages.
char32_t fold_case(char32_t c) {
    // The distance of 32 between upper and lower case is the same in each of the three ranges
    // below.
    constexpr char32_t kToLower = U'a' - U'A';
    const bool upper =
        (c >= U'A' && c <= U'Z') || (c >= U'À' && c <= U'Þ') || (c >= U'А' && c <= U'Я');  // Cyrillic
    return upper ? c + kToLower : c;
}

bool abbreviates(std::string_view text, std::string_view name) {
    // An empty name never matches, which keeps the unnamed month 13 out of searches. An empty
    // text, in contrast, matches the first name that isn't empty.
    if (name.empty())
        return false;
    for (int i = 0; i < kCharactersCompared && !text.empty(); ++i) {
        if (name.empty())
            return false;
        // Compares decoded characters rather than bytes, so a Cyrillic letter of two bytes counts
        // as one of the three.
        const Utf8Character given = decode_utf8(text);
        const Utf8Character wanted = decode_utf8(name);
        if (fold_case(given.code) != fold_case(wanted.code))
            return false;
        text.remove_prefix(given.bytes);
        name.remove_prefix(wanted.bytes);
    }
    return true;
}

/// Names counted from 0, each English unless another has been installed.
template <int kCount>
struct NameTable {
    std::array<std::string_view, kCount> english;
    std::array<std::string, kCount> installed{};

    std::string_view name(long index) const {
        if (index < 0 || index >= kCount)
            return "";
        // An empty installed string means "none", so installing an empty name brings the English
        // one back.
        return installed[index].empty() ? english[index] : installed[index];
    }

    void install(long index, std::string_view text) {
        if (index >= 0 && index < kCount)
            installed[index] = text;
    }

    int find(std::string_view text) const {
        // The lowest index wins when several names fit: "Ma" finds March, not May.
        for (int index = 0; index < kCount; ++index)
            if (abbreviates(text, name(index)))
                return index;
        // English dates remain readable after a language has installed its names.
        for (int index = 0; index < kCount; ++index)
            if (abbreviates(text, english[index]))
                return index;
        return -1;
    }
};

NameTable<kMaxMonthsInYear> months = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", ""}};
NameTable<7> weekdays = {{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}};

}  // namespace

std::string_view month_name(int month) {
    return months.name(month - 1L);
}

void set_month_name(int month, std::string_view name) {
    months.install(month - 1L, name);
}

std::string_view weekday_name(int day) {
    return weekdays.name(day);
}

void set_weekday_name(int day, std::string_view name) {
    weekdays.install(day, name);
}

int month_from_name(std::string_view text) {
    return months.find(text) + 1;
}

int weekday_from_name(std::string_view text) {
    return weekdays.find(text);
}

void release_month_names() {
    months.installed = {};
    weekdays.installed = {};
}

}  // namespace zelvanor
