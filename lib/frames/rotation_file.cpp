/*
 * Reads a text of rotation models for bodies into remaps and models, one line at a time. A
 * "Planet:" line opens a block of numbered arguments, and an "Obj:" line opens a body whose
 * expressions may refer to them. Arguments must come before the bodies that use them, because each
 * periodic term looks up its argument as it is parsed and copies the phase and frequency. An
 * expression with a bad term keeps a status that tells why, and reading goes on.
 */
#include "lib/frames/rotation_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "lib/support/constants.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr std::string_view kRemapLabel = "Remap:";
constexpr std::string_view kBodyLabel = "Obj:";
constexpr std::string_view kArgumentsLabel = "Planet:";
constexpr std::string_view kSigns = "+-";
constexpr size_t kFunctionNameLength = 3;

/// phase + frequency d, in degrees.
struct Argument {
    double phase = 0;
    double frequency = 0;
};

// The arguments in force for the bodies that follow, and the letter by which terms name them.
struct ArgumentBlock {
    char letter = '\0';
    std::vector<Argument> arguments;
};

std::string_view without_comment(std::string_view line) {
    // Any control character ends the line, a tab or carriage return included. The unsigned type
    // keeps bytes above 127 from counting as negative and ending it too.
    const auto ends_line = [](unsigned char c) { return c == '#' || c < ' '; };
    return slice(line, 0, std::find_if(line.begin(), line.end(), ends_line) - line.begin());
}

std::string without_blanks(std::string_view line) {
    std::string text(line);
    std::erase(text, ' ');
    return text;
}

std::string_view right_hand_side(std::string_view line) {
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? "" : slice(line, equals + 1);
}

/// Removes the constant or term at the start of `text`, which runs up to the next sign.
std::string_view take_term(std::string_view& text) {
    // The search starts at 1 so that a leading sign stays with its term: "268.05-0.009T" yields
    // "268.05" first and "-0.009T" next.
    const std::string_view term = slice(text, 0, text.find_first_of(kSigns, 1));
    text.remove_prefix(term.size());
    return term;
}

Argument parse_argument(std::string_view line) {
    std::string_view text = right_hand_side(line);
    const double phase = take_double(text).value_or(0);
    const double rate = take_double(text).value_or(0);
    // A rate not marked with d counts per century and is brought to degrees per day.
    return {phase, text.starts_with('d') ? rate : rate / kDaysPerCentury};
}

/// Reads "sinJ3" or "cos2J3" into `term`.
RotationStatus parse_periodic_factor(std::string_view text, const ArgumentBlock& block, RotationTerm& term) {
    if (!text.starts_with('s') && !text.starts_with('c'))
        return RotationStatus::kUnknownFunction;
    term.factor = text.starts_with('s') ? RotationFactor::kSine : RotationFactor::kCosine;
    // Only the first letter chose the function; all three are skipped here.
    text = slice(text, kFunctionNameLength);
    int multiple = 1;
    // The multiplier is a single digit and is 1 when absent.
    if (is_digit(char_at(text, 0))) {
        multiple = text[0] - '0';
        text.remove_prefix(1);
    }
    if (!text.starts_with(block.letter))
        return RotationStatus::kWrongLetter;
    if (multiple == 0)
        return RotationStatus::kZeroMultiplier;
    // Arguments count from 1 in the text: "cos2J3" takes the third and doubles both its phase and
    // its frequency.
    const int index = text_to_int(slice(text, 1));
    if (index < 1 || index > std::ssize(block.arguments))
        return RotationStatus::kUndefinedArgument;
    term.phase = multiple * block.arguments[index - 1].phase;
    term.frequency = multiple * block.arguments[index - 1].frequency;
    return RotationStatus::kOk;
}

// Expects the coefficient to be gone already. A 2 directly after d or T means the square; anything
// else is tried as a sine or cosine.
RotationStatus parse_factor(std::string_view text, const ArgumentBlock& block, RotationTerm& term) {
    const bool is_squared = char_at(text, 1) == '2';
    if (text.starts_with('d'))
        term.factor = is_squared ? RotationFactor::kDaysSquared : RotationFactor::kDays;
    else if (text.starts_with('T'))
        term.factor = is_squared ? RotationFactor::kCenturiesSquared : RotationFactor::kCenturies;
    else
        return parse_periodic_factor(text, block, term);
    return RotationStatus::kOk;
}

RotationExpression parse_expression(std::string_view line, const ArgumentBlock& block) {
    std::string_view text = right_hand_side(line);
    RotationExpression expression;
    // The first piece is always taken as the constant, so the terms start with the second.
    expression.constant = text_to_double(take_term(text));
    while (!text.empty()) {
        std::string_view term_text = take_term(text);
        RotationTerm term{take_double(term_text).value_or(0)};
        expression.status = parse_factor(term_text, block, term);
        // Stops at the first bad term; the terms before it stay in the expression, and the status
        // gives the reason.
        if (expression.status != RotationStatus::kOk)
            break;
        expression.terms.push_back(term);
    }
    return expression;
}

std::array<double, 3> parse_radii(std::string_view line) {
    const std::vector<std::string_view> fields = split(right_hand_side(line), ',');
    // Radii that the line does not give stay zero, and fields past the third are ignored.
    std::array<double, 3> radii{};
    for (size_t i = 0; i < std::min(radii.size(), fields.size()); ++i)
        radii[i] = text_to_double(fields[i]);
    return radii;
}

void add_remaps(std::string_view pairs, std::vector<BodyRemap>& remaps) {
    // Each pair gives the target first and the source second. A last number without a partner adds
    // nothing.
    while (const std::optional<int> to = take_int(pairs))
        if (const std::optional<int> from = take_int(pairs))
            remaps.push_back({*to, *from});
}

/// The block's arguments are the line "L1=..." and every line after it.
void add_argument_line(std::string_view line, ArgumentBlock& block) {
    // Lines before the first argument are passed over. After it the labels are not looked at, so
    // the position alone decides an argument's number.
    const bool is_first = line.starts_with(block.letter) && slice(line, 1, 2) == "1=";
    if (is_first || !block.arguments.empty())
        block.arguments.push_back(parse_argument(line));
}

void add_body_line(std::string_view line, const ArgumentBlock& block, BodyRotationModel& model) {
    if (line.starts_with('a')) {
        model.pole_ra = parse_expression(line, block);
    } else if (line.starts_with('d')) {
        model.pole_dec = parse_expression(line, block);
    } else if (line.starts_with('W')) {
        // "W1=" to "W9=" name a rotation system, while a plain "W=" covers them all. Meridians
        // accumulate, whereas a repeated pole or radii line replaces the earlier one.
        const int system = is_digit(char_at(line, 1)) ? line[1] - '0' : kEveryRotationSystem;
        model.meridians.push_back({system, parse_expression(line, block)});
    } else if (line.starts_with('r')) {
        model.radii = parse_radii(line);
    }
}

}  // namespace

RotationFile parse_rotation_file(std::string_view text) {
    RotationFile file;
    ArgumentBlock block;
    bool in_body = false;
    for (const std::string& raw_line : split_lines(text)) {
        if (raw_line.starts_with("END"))
            break;
        const std::string line = without_blanks(without_comment(raw_line));
        // Tested on the raw line because blanks separate the numbers here; without them "5 10"
        // would read as 510.
        if (raw_line.starts_with(kRemapLabel)) {
            add_remaps(slice(without_comment(raw_line), kRemapLabel.size()), file.remaps);
        } else if (line.starts_with(kBodyLabel[0])) {
            file.models.emplace_back().body = text_to_int(slice(line, kBodyLabel.size()));
            in_body = true;
        } else if (line.starts_with(kArgumentsLabel[0])) {
            // A new block drops the old arguments. Models already read are unaffected, since their
            // terms hold copies.
            block = {char_at(line, kArgumentsLabel.size()), {}};
            in_body = false;
        } else if (in_body) {
            // A model exists here, because in_body is set only after one has been added.
            add_body_line(line, block, file.models.back());
        } else if (!line.empty()) {
            // Empty lines are kept out, since each would take up an argument number.
            add_argument_line(line, block);
        }
    }
    return file;
}

}  // namespace zelvanor
