#pragma once
/// The years of the Chinese calendar, which follow the true Sun and Moon and so come from a table.

#include <optional>

#include "lib/time/calendars.h"

namespace zelvanor {

struct ChineseYear {
    int first_day = 0;   ///< day number
    int leap_month = 0;  ///< its position, from 1; 0 in a year of twelve months
    std::array<std::uint8_t, kMaxMonthsInYear> month_lengths{};
};

/// Years 4536 to 4737, which begin in 1899 to 2100; nothing for others.
std::optional<ChineseYear> find_chinese_year(int year);

}  // namespace zelvanor
