#include "output/mpec/pseudo_mpec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "lib/support/console_hooks.h"
#include "lib/support/files.h"
#include "lib/support/settings.h"
#include "output/mpec/observations_section.h"
#include "output/mpec/redaction.h"
#include "output/observations/observation_file.h"
#include "output/observations/residual_file.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kLine =
    "     K23R01A aC2023 09 13.12345612 34 56.789+12 34 56.78         18.0 V      I41";

void write_sources(SampleObject& object) {
    object.write();
    write_observation_file(object.observations, false, 0);
    write_residual_file(kResidualFileName, object.observations, kResidualShortLine);
}

void write_sources(const ElementsRecord& elements = near_earth_asteroid()) {
    SampleObject object(elements, "     K23R01A", 10);
    write_sources(object);
}

std::string page(std::string_view name = "2023 RA1") {
    write_pseudo_mpec("page.htm", name);
    return read_test_file("page.htm");
}

std::string header_from(std::string_view lines, std::string_view name = "2023 RA1") {
    write_test_file("header.htm", std::string(lines) + "\nEND");
    const std::string text = page(name);
    return text.substr(0, text.find("END"));
}

std::string without_tags(std::string_view markup) {
    std::string text;
    for (const std::string_view piece : split(markup, '<'))
        text += piece.substr(piece.find('>') + 1);
    return text;
}

/// The links of a page that lead to no file beside it, or to no anchor there.
std::vector<std::string> broken_links(const std::string& directory, const std::string& name) {
    std::string markup = read_test_file(directory + name);
    replace_all_in_string(markup, "'", "\"");
    std::vector<std::string> broken;
    for (size_t at = 0; (at = markup.find("href=\"", at)) != std::string::npos;) {
        at += 6;
        const std::string address = markup.substr(at, markup.find('"', at) - at);
        const std::vector<std::string_view> parts = split(address, '#');
        const std::string target =
            read_test_file(directory + std::string(parts[0].empty() ? name : parts[0]));
        const std::string anchor = parts.size() > 1 ? "=\"" + std::string(parts[1]) + '"' : "<html";
        if (!address.starts_with("https://") && !contains(target, anchor))
            broken.push_back(address);
    }
    return broken;
}

TEST(PseudoMpec, EveryLinkLeadsSomewhereOnDisk) {
    SampleObject object(near_earth_asteroid(), "     K23R01A", 40);
    for (size_t i = 0; i < 30; ++i)
        strlcpy(object.observations[i].reference, i % 2 == 0 ? "!" : "!!");
    write_sources(object);
    write_test_file("ephemeri.txt", "#(500) Geocentric\n");
    set_setting("MPEC", "7");
    create_dirs_for_path("site/");
    for (const std::string directory : {"", "site/"}) {
        EXPECT_EQ(write_pseudo_mpec(directory + "page.htm", "2023 RA1"), 0);
        for (const char* name : {"page.htm", "mpec_xpl.htm", "redacted.htm", "zelvanor.htm"})
            EXPECT_THAT(broken_links(directory, name), testing::IsEmpty()) << directory << name;
    }
    EXPECT_THAT(shown_messages(), testing::IsEmpty());
}

TEST(PseudoMpec, ShowsTheFilesUnchangedButForTheMarkup) {
    write_sources();
    const std::string markup = page();
    std::string text = without_tags(markup);
    replace_all_in_string(text, "&quot;", "\"");
    for (const char* name : {"observe.txt", "residual.txt", "elements.txt"})
        for (const std::string& line : split_lines(read_test_file(name)))
            if (!line.starts_with("COM") && !line.starts_with('#')) {
                EXPECT_THAT(text, HasSubstr(std::string(trim(line))));
            }
    EXPECT_THAT(line_with("page.htm", "name=\"r002\""), testing::ContainsRegex("#o002.*#o006.*#o010"));
    EXPECT_THAT(markup, HasSubstr("<a title=\"Size is probably "));
    EXPECT_THAT(markup, HasSubstr("   <a href=\"zelvanor.htm\">Zelvanor</a>"));
}

TEST(PseudoMpec, AnchorSuffixCountsFromOneTo255) {
    write_sources();
    const struct {
        const char *before, *header, *after;
    } cases[] = {
        {"7", "a_07_xx\n", "8"}, {"255", "a_ff_xx\n", "1"}, {"300", "a_2c_xx\n", "46"}, {"", "a_xx\n", ""}};
    for (const auto& c : cases) {
        set_setting("MPEC", c.before);
        EXPECT_EQ(header_from("a_xx_xx"), c.header);
        EXPECT_EQ(get_setting("MPEC"), c.after);
    }
}

TEST(PseudoMpec, TemplateTokens) {
    write_sources();
    saved_page_state = {{{1, 0, 0}, {0, 0, -0.01}}, 20.5, 0.15, 2460200.5};
    first_warning_text = "a<b see https://x.org/?a&b'c now";
    const struct {
        const char *line, *name, *expected;
    } cases[] = {
        {"$Name$ $ecc$ $Name$\r", "A", "A 0.4000000 A\n"},
        {"$Name$", "$ecc$<&\"", "$ecc$&lt;&amp;&quot;\n"},
        {"<a href='x?$Name$'>$Name$</a>", "a b&'", "<a href='x?a%20b%26%27'>a b&amp;&#39;</a>\n"},
        {"$SV$", "A B",
         "A%20B,2460200.50,149597870700.000000,0.000000,0.000000,0.000000,0.000000,-17314.568368,"
         "0,0,00FF00,90,65,,16000,0,12,1,0,20.500000,0.150000\n"},
        {"$Error", "A",
         "<p> <b>a&lt;b see <a href='https://x.org/?a&amp;b&#39;c'>https://x.org/?a&amp;b&#39;c</A> now</b> "
         "</p>\n"},
        {"costs $5", "A", ""},
        {"$Name$ $unknown$", "A", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(header_from(c.line, c.name), c.expected);
}

TEST(PseudoMpec, DirectivesAndStarRedactionFollowTheKindOfOrbit) {
    const char* lines = "# helio_only 1\nsun\n# helio_only 0\n# neocp_only 1\nnew\n# neocp_only 0\n# remark";
    set_setting("REDACTED", "500*");
    const struct {
        ElementsRecord elements;
        const char *reference, *name, *header;
    } cases[] = {
        {near_earth_asteroid(), "NEOCP", "ZTF0abc", "sun\nnew\n"},
        {near_earth_asteroid(), "NEOCP", "2023 RA10", "sun\n"},
        {earth_satellite(), "     ", "ZTF0abc", ""},
        {earth_satellite(9000, 1.5), "     ", "ZTF0abc", ""},
    };
    for (const auto& c : cases) {
        SampleObject object(c.elements);
        strlcpy(object.observations[0].reference, c.reference);
        write_sources(object);
        EXPECT_EQ(header_from(lines, c.name), c.header);
        EXPECT_EQ(contains(read_test_file("page.htm"), "class=\"neocp\""), c.elements.central_obj != kSun);
    }
}

TEST(PseudoMpec, RedactionSettings) {
    const struct {
        const char *first, *second;
        bool heliocentric, redacted;
    } cases[] = {
        {"I41", "", true, true},   {"G96 I41:xa", "", true, true},   {"I41:b", "", true, false},
        {"I41:", "", true, false}, {"I41:b I41:a", "", true, false}, {"I41:b", "I41", true, true},
        {"", "I41", true, false},  {"I41*", "", true, false},        {"I41*", "", false, true},
        {"I41*a", "", true, true}, {"G96:I41", "", true, false},
    };
    for (const auto& c : cases) {
        set_setting("REDACTED", c.first);
        set_setting("REDACTED2", c.second);
        EXPECT_EQ(is_redacted_observation(kLine, c.heliocentric), c.redacted) << c.first << '/' << c.second;
    }
}

TEST(PseudoMpec, OnlyAnUnremovedLineOfExactly80ColumnsMakesANeocpPage) {
    std::string neocp(kLine), removed(kLine);
    overwrite_at(neocp, 72, "NEOCP");
    overwrite_at(removed, 56, "Removed");
    overwrite_at(removed, 72, "NEOCP");
    const struct {
        std::string line;
        bool is_neocp;
    } cases[] = {{neocp, true},
                 {neocp + ' ', false},
                 {neocp.substr(0, 79), false},
                 {removed, false},
                 {std::string(kLine), false}};
    for (const auto& c : cases) {
        const std::string lines[] = {std::string(kLine), c.line};
        EXPECT_EQ(has_neocp_line(classify_observation_lines(lines, true)), c.is_neocp)
            << '"' << c.line << '"';
    }
}

TEST(PseudoMpec, RedactedObservationsDoNotLeak) {
    write_sources();
    std::string first(kLine), second(kLine), secret(kLine);
    overwrite_at(first, 72, "!");
    overwrite_at(second, 14, "s");
    overwrite_at(secret, 15, "1999");
    overwrite_at(secret, 72, "!!   T08");
    std::string lines = "COM vel 56.789\n" + secret + '\n';
    for (int i = 0; i < 20; ++i)
        lines += first + '\n' + second + '\n';
    write_test_file("observe.txt", lines);
    write_test_file("residual.txt",
                    "\nStation data:\n(I41) Palomar.\n(T08) Secret site.\n   Observer Nobody.\n");

    const std::string markup = page();
    for (const char* hidden :
         {"56.789", "13.123", "18.0 V", "1999 09", "stn_T08", "(T08)", "Secret", "Nobody"})
        EXPECT_THAT(markup, Not(HasSubstr(hidden)));
    std::string notice;
    for (const std::string& line : split_lines(markup))
        if (contains(line, "<code")) {
            EXPECT_EQ(without_tags(line).size(), 80u) << line;
            for (const std::string_view piece : split(line, '<'))
                if (piece.starts_with("a href='redacted.htm'>"))
                    notice += without_tags(piece) + ' ';
        }
    EXPECT_EQ(notice, "Astrometry redacted; click here for explanation ");
}

TEST(PseudoMpec, HostileTextInjectsNoMarkup) {
    std::string line(kLine);
    overwrite_at(line, 0, "\"><x onload=<");
    overwrite_at(line, 56, "<x>");
    overwrite_at(line, 77, "\"<x");
    write_test_file("observe.txt", line + '\n');
    write_test_file("elements.txt",
                    "Orbital elements: <x>\n   Perihelion <x>\nP <x>              H <x>\n# --><x> --!><x>\n");
    write_test_file("residual.txt",
                    "<x>456 \"<x <x>\n\nStation <x>\n(\"<x) <x>  (N1 E2<x>) <x>\n   <x>\n(abc) a  (N<x>)\n");
    write_test_file("ephemeri.txt", "#(568) <x>\n<x> $ffffff<x> <x>\n");
    first_warning_text = "<x> http://a'<x>";
    const std::string markup = page("\"></title><x>");
    EXPECT_THAT(markup, Not(HasSubstr("<x")));
    EXPECT_THAT(markup, Not(HasSubstr("stn_\"")));
    EXPECT_THAT(markup, HasSubstr("sstr=%22%3E%3C%2Ftitle%3E%3Cx%3E\""));
}

TEST(PseudoMpec, StationsGetTheirLinks) {
    write_sources();
    write_test_file("residual.txt",
                    "\nStation data:\n(G96) Lemmon  (N32.442800 W110.788700).  Observers A. O'Hara,\n"
                    "   A. O'Haran, B. Lee.\n(500) Centre.\n(XYZ) Unlisted. Observer B. Lee.\n"
                    "(Z99) A name so long that the coordinates are cut  (N32.442800\n"
                    "   W110.788700)  Arizona.  Observer B. Lee.\n");
    write_test_file("observer.htm", fixed_width(" A. O'Hara", 42) + " <i>Ann</i>\n");
    const std::string markup = page();
    EXPECT_THAT(
        markup,
        HasSubstr("(G96) <a href=\"https://catalina.lpl.arizona.edu/\">Mount Lemmon Survey</a>  (<a"));
    EXPECT_THAT(markup,
                HasSubstr("?q=32.44280,+-110.78870\">N32.442800 W110.788700</a>).  Observers <i>Ann</i>,\n"
                          "   A. O&#39;Haran, B. Lee.\n"));
    EXPECT_THAT(markup, HasSubstr("(500) Geocentric.\n"));
    EXPECT_THAT(markup, HasSubstr("(XYZ) Unlisted. Observer B. Lee.\n"));
    EXPECT_THAT(markup,
                HasSubstr("are cut  (<a title=\"Click for map\" href=\"https://nominatim.openstreetmap.org/"
                          "ui/search.html?q=32.44280,+-110.78870\">N32.442800\n"
                          "   W110.788700</a>)  Arizona.  Observer B. Lee.\n"));
}

TEST(PseudoMpec, EphemerisCellsAreColouredReadably) {
    write_sources();
    write_test_file("ephemeri.txt", "#(568) Maunakea\nnight $202020M  1\nday $ffff00*  $2\n");
    EXPECT_THAT(page(),
                testing::EndsWith("<b>Ephemerides for (568) Maunakea:</b></a>\n"
                                  "night <a class=\"whtext\" style=\"background-color:#202020;\">M  </a>1\n"
                                  "day <a style=\"background-color:#ffff00;\">*  </a>$2\n"
                                  "</pre></body></html>\n"));
}

TEST(PseudoMpec, MissingFilesCostOnlyTheirSections) {
    write_sources();
    EXPECT_EQ(write_pseudo_mpec("page.htm", "A"), kMpecWithoutEphemeris);
    EXPECT_EQ(write_pseudo_mpec("no/such/page.htm", "A"), kMpecNotWritten);
    for (const char* name : {"header.htm", "elements.txt", "residual.txt"})
        std::remove(name);
    EXPECT_EQ(write_pseudo_mpec("page.htm", "A"),
              kMpecWithoutEphemeris | kMpecWithoutElements | kMpecWithoutResiduals);
    EXPECT_THAT(read_test_file("page.htm"), HasSubstr("K23R01A"));
    EXPECT_EQ(shown_messages().size(), 4u);
}

TEST(PseudoMpec, DesignationCannotChooseThePath) {
    const struct {
        const char *prefix, *designation, *name;
    } cases[] = {{"", "     K23R01A", "K23R01A.htm"}, {"web/x ", "~0001", "web/x~0001.htm"},
                 {"", "../../a b", "______ab.htm"},   {"", "     header ", "header_.htm"},
                 {"", "eheader", "eheader_.htm"},     {"./", "ObsCodes", "./ObsCodes_.htm"}};
    for (const auto& c : cases) {
        set_setting("SOHO_MPEC", c.prefix);
        EXPECT_EQ(designation_page_name(c.designation), c.name);
    }
}

}  // namespace
}  // namespace zelvanor
