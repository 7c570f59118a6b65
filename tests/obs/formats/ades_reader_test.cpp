/*
 * Checks the translation of ADES records, in XML and in pipe-separated form, into 80-column
 * observation lines. Most tests write a text to a file, read it back through the reader and
 * compare the complete list of lines. One test hands over lines directly, where the first result
 * replaces the input and the rest are fetched as pending lines. Details that do not fit the
 * columns come out as COM lines ahead of the observation. The last tests check the field
 * converters on their own.
 */
#include "obs/formats/ades_reader.h"

#include <gmock/gmock.h>

#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/text.h"
#include "obs/formats/ades_fields.h"
#include "obs/formats/satellite_offset.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Exactly 80 columns wide, with the object in columns 1-12 and the station in 78-80; other tests
// cut it at these positions.
const std::string kPlainLine =
    "00433         C2020 01 01.00000 01 00 00.00 +10 00 00.0                      568";

Lines delivered_lines(const std::string& contents) {
    write_test_file("input.txt", contents);
    // The reader works on this handle, so the file is declared first and thus closed after the
    // reader is destroyed. Binary mode keeps carriage returns as they are, which the line end test
    // relies on.
    const File file = open_program_file("input.txt", "rb");
    const AdesReader reader = ades_context_create(file.get());
    Lines lines;
    // The reader returns one output line per call, even when a single input line yields several,
    // and false once input and pending lines are used up.
    for (std::string line; ades_read_line(*reader, line);)
        lines.push_back(line);
    return lines;
}

// An empty line_end puts the whole record on one line, which is the form that direct calls need.
std::string as_xml(const Fields& fields, const std::string& line_end) {
    std::string xml = "<optical>" + line_end;
    for (const auto& [tag, value] : fields)
        xml += "<" + tag + ">" + value + "</" + tag + ">" + line_end;
    return xml + "</optical>" + line_end;
}

// The unknown first column and the blanks around names and values are deliberate: each use also
// checks that the reader skips the former and trims the latter.
std::string as_psv(const Fields& fields) {
    std::string names = "unheardOf", values = "x";
    for (const auto& [tag, value] : fields) {
        names += "|" + tag + " ";
        values += "| " + value;
    }
    return names + "\n" + values + "\n";
}

TEST(AdesReader, TranslatesLinesThatComeFromNoFile) {
    const std::string record = as_xml({{"artSat", "2019-001A"}, {"trkSub", "abc"}, {"stn", "568"}}, "");
    const AdesReader reader = ades_context_create();
    // One reader serves both turns, so the second also shows that nothing of the first record was
    // left behind.
    for (const bool ignore_art_sat : {false, true}) {
        ades_set_option_flag(*reader, ignore_art_sat);
        std::string line = record;
        // Processing puts the first output line, the COM line, in place of the input. The
        // observation line has to be fetched afterwards, until the call returns false.
        ASSERT_TRUE(ades_process_line_in_place(*reader, line));
        EXPECT_EQ(line, "COM IDs trkSub:abc");
        ASSERT_TRUE(ades_emit_pending_line(*reader, line));
        // With the option set, the satellite name is ignored and the tracklet name moves into the
        // columns.
        EXPECT_EQ(line.substr(0, 12), ignore_art_sat ? "     abc    " : "2019-001A   ");
        EXPECT_FALSE(ades_emit_pending_line(*reader, line));
    }
    // A byte order mark at the start and blanks at the end are removed even from a line that needs
    // no translation.
    std::string line = "\xEF\xBB\xBF" + kPlainLine + "  ";
    ASSERT_TRUE(ades_process_line_in_place(*reader, line));
    EXPECT_EQ(line, kPlainLine);
}

TEST(AdesReader, FirstOfSatelliteAndTrackletNamesTheObject) {
    // Between artSat and trkSub the earlier field wins, but a provID replaces either, even when it
    // comes last. "2019 AB" packs to K19A00B: K for 20, then 19, the half-month letter A, cycle 00
    // and the letter B.
    const struct {
        Fields fields;
        const char* columns_1_12;
    } cases[] = {
        {{{"artSat", "2019-001A"}, {"trkSub", "abc"}}, "2019-001A   "},
        {{{"trkSub", "abc"}, {"artSat", "2019-001A"}}, "     abc    "},
        {{{"trkSub", "abc"}, {"artSat", "2019-001A"}, {"provID", "2019 AB"}}, "     K19A00B"},
        {{{"stn", "568"}}, "            "},
    };
    for (const auto& c : cases) {
        // COM lines come first, so the observation is the last line delivered.
        const Lines lines = delivered_lines(as_xml(c.fields, ""));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().substr(0, 12), c.columns_1_12) << lines.back();
    }
}

TEST(AdesReader, OtherLinesPassThroughWhateverTheirEnds) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        // Lines of every length put a line end on each side of the reader's chunk boundaries.
        std::string contents;
        Lines lines;
        for (std::size_t i = 0; i < 70000; ++i) {
            // Lengths run from 0 to 6, so empty lines are included and must be delivered too.
            lines.emplace_back(i % 7, 'x');
            contents += lines.back() + end;
        }
        lines.push_back(kPlainLine);
        // The final line has no line end and must arrive all the same, without its blanks.
        // Comparing inside EXPECT_TRUE keeps a failure from printing 70001 lines.
        EXPECT_TRUE(delivered_lines(contents + kPlainLine + "  ") == lines);
    }
}

TEST(AdesReader, XmlAndPsvRecordsBecomeTheSameLines) {
    // Values too precise or too long for their columns are repeated in COM lines. Magnitude 21.985
    // is cut to 21.98, and band Pw keeps just its w. The third number of "COM RA/dec" is the time
    // in days after JD 2451545: 12:00:00.00864 on 2000 January 2 gives 1.0000001.
    const struct {
        Fields fields;
        // Observers that move, and radar, need a second line, marked by the lower-case form of the
        // letter in column 15. Longitude -70.5 becomes 289.5 and a height of 99.6 becomes 100. A
        // velocity of 0.01 au per day is 17.3145684 km/s, and the missing components count as
        // zero. For radar, the Doppler shift -613910.6 is stored in thousandths, and the frequency
        // 7159.45 is split into 71594 on the first line and 5 on the second.
        Lines lines;
    } cases[] = {
        {{{"provID", "2016 SK99"},
          {"trkSub", "C8QY322"},
          {"mode", "CCD"},
          {"stn", "G96"},
          {"prog", "11"},
          {"obsTime", "2022-12-25T09:14:20.991Z"},
          {"ra", "8.15118"},
          {"dec", "-0.17665"},
          {"rmsRA", "0.5"},
          {"rmsDec", "0.5"},
          {"rmsCorr", "0.1"},
          {"rmsMag", "0.3"},
          {"astCat", "Gaia2"},
          {"mag", "9.5"},
          {"band", "Pw"},
          {"disc", "*"},
          {"ref", "MPEC 2022-Y12"}},
         {"COM Sigmas 0.5x0.5,0.1 m:0.3", "COM IDs trkSub:C8QY322", "COM ADES tags band:Pw progcode:11",
          "     K16S99K*\"CK221225:091420991008.15118   -00.17665             9.5 wVEY012G96"}},
        {{{"permID", "433"},
          {"stn", "568"},
          {"obsTime", "2451545.25"},
          {"ra", "36.443232822"},
          {"dec", "5"},
          {"mag", "21.985"},
          {"rmsTime", "1"},
          {"deprecated", "X"}},
         {"COM RA/dec 036.443232822 - 0.250000000000000", "COM full mag 21.985",
          "00433         X2451545.250000000036.44323282+05.                 21.98       568"}},
        {{{"trkSub", "a_long_name"},
          {"stn", "247"},
          {"sys", "WGS84"},
          {"pos1", "-70.5"},
          {"pos2", "5.25"},
          {"pos3", "99.6"},
          {"obsTime", "2000-01-02T12:00:00.00864Z"},
          {"ra", "1.0"},
          {"dec", "2.0"}},
         {"COM IDs trkSub:a_long_name", "COM RA/dec - - 1.000000100000000",
          " a_long_name  VK000102:120000008001.0       +02.0                            247",
          " a_long_name  vK000102:1200000081 289.50000  +05.25000    100                247"}},
        {{{"permID", "1P"},
          {"sys", "ICRF_AU"},
          {"ctr", "10"},
          {"pos1", "0.5"},
          {"pos2", "-12.25"},
          {"pos3", "0.125"},
          {"vel1", "0.01"},
          {"mode", "CCD"},
          {"stn", "C49"},
          {"obsTime", "2020-01-02T03:04:05Z"}},
         {"COM vel (km/s) K200102:030405    +17.3145684    0.0000000    0.0000000 C49",
          "COM Offset center 10",
          "0001P         SK200102:030405                                                C49",
          "0001P         sK200102:030405   2 +0.50000000 -12.2500000 +0.12500000 10     C49"}},
        {{{"permID", "4179"},
          {"trx", "253"},
          {"rcv", "256"},
          {"obsTime", "1992-11-27T22:20:00Z"},
          {"com", "1"},
          {"delay", "71.249152"},
          {"rmsDelay", "0.65"},
          {"doppler", "-613910.6"},
          {"rmsDoppler", "1"},
          {"frq", "7159.45"},
          {"ref", "JPLRS"}},
         {"04179         RJ921127:222000      71249152000 -    613910600  71594253 JPLRS256",
          "04179         rJ921127:222000   C          650           1000 5     253 JPLRS256"}},
    };
    for (const auto& c : cases) {
        // The same fields go in as XML with one element per line, as XML on a single line and as a
        // table, and must give identical lines, order included.
        EXPECT_EQ(delivered_lines(as_xml(c.fields, "\n")), c.lines);
        EXPECT_EQ(delivered_lines(as_xml(c.fields, "")), c.lines);
        EXPECT_EQ(delivered_lines(as_psv(c.fields)), c.lines);
    }
}

TEST(AdesReader, HeaderBlocksBecomeHeaderLines) {
    const Lines expected = {"COD 291", "OBS A. One & B. Two", "COM Clear"};
    // The ampersand is escaped in XML and must be decoded, while the table form has it bare. There
    // "#" opens a block and "!" gives an item of it.
    EXPECT_EQ(delivered_lines("<ades version=\"2022\"><obsBlock><obsContext>\n"
                              "<observatory><mpcCode>291</mpcCode></observatory>\n"
                              "<observers><name>A. One &amp; B. Two</name></observers>\n"
                              "<comment><line>Clear</line></comment></obsContext></obsBlock></ades>\n"),
              expected);
    EXPECT_EQ(delivered_lines("# observatory\n! mpcCode 291\n# observers\n! name A. One & B. Two\n"
                              "# comment\n! line Clear\n"),
              expected);
}

TEST(AdesReader, DamageCostsOnlyTheDamagedRecord) {
    // The 50-character name does not fit in the columns, so the observation line is blank up to
    // the station code.
    const std::string record = as_xml({{"trkSub", std::string(50, 'x')}, {"stn", "568"}}, "");
    const std::string line = std::string(77, ' ') + "568";
    std::string nested;
    for (int i = 0; i < 30; ++i)
        nested += "<line>";
    // Each damage stands between good records, one before it and two after. The last string is
    // built with its length because it begins with a null byte, which would otherwise end it.
    for (const std::string& damage :
         Lines{"<odd>text</odd><ra/>", "</obsData></optical>", "<optical><ra>1", "<optical><ra\n",
               "<optical>" + nested, "<!-- \n" + record + "\n -->", std::string("\0\xff<", 3) + "\n"})
        EXPECT_THAT(delivered_lines(record + "\n" + damage + record + record + "\n<optical>\n" + kPlainLine),
                    ::testing::IsSupersetOf(Lines{line, line, line, kPlainLine}))
            << damage;
    // A record inside a comment that spans lines gives no output at all.
    EXPECT_EQ(delivered_lines("<ades version='2022'><!--\n" + record + "\n--></ades>"), Lines{});
    // The header names four columns. The second row has five fields, so it passes through
    // unchanged and ends the table, which is why the third row, though well formed, is no longer
    // translated.
    EXPECT_EQ(delivered_lines("stn|ra|dec|mag\n568|||\n568||||\n568|||\n"),
              (Lines{line, "568||||", "568|||"}));
}

TEST(AdesReader, SigmasBehindColumn80) {
    // Two numbers after column 80 are the sigmas. They move to a COM line with their digits kept,
    // and the unpacked name in front is packed into columns 6-12.
    EXPECT_EQ(delivered_lines("2020 AB     " + kPlainLine.substr(12) + " 0.500 0.600\n"),
              (Lines{"COM Sigmas 0.500x0.600", "     K20A00B" + kPlainLine.substr(12)}));
}

TEST(AdesFields, OffsetsKeepTheirDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"-6685.9881", false}, {"1234.56789012", false},   {"7500000000", false}, {"123456789", false},
        {"-1.5e-5", true},     {"0.00004612345678", true}, {"123.5", true}};
    for (const auto& [value, in_au] : cases) {
        // Column 33 gives the unit of the offset: 1 for kilometres, 2 for astronomical units.
        std::string line = fixed_width(kPlainLine.substr(0, 32) + (in_au ? "2" : "1"), 80);
        for (const Columns columns : kOffsetComponentColumns)
            put_columns(line, columns, ades_offset_columns(value, in_au));
        const SatelliteOffset read = parse_satellite_offset_line(line);
        // Short offsets count as inside the Earth but are still read. With -1.5e-5 au, about 2244
        // km, in each of three axes, the distance is some 3890 km, less than the Earth's radius.
        EXPECT_TRUE(read.status == kOffsetUsable || read.status == kOffsetInsideEarth) << line;
        // The parsed offset is ecliptic and in astronomical units, so it is rotated back and, for
        // kilometre input, scaled back. The same text went into all three components, so checking
        // z also depends on y being read correctly.
        const double component = ecliptic_to_equatorial_j2000(read.offset).z * (in_au ? 1 : kKmPerAu);
        // Comparing the ratio with 1 makes the tolerance relative, so it is equally strict for
        // 4.6e-5 and for 7.5e9.
        EXPECT_NEAR(component / text_to_double(value), 1, 1e-14) << line;
    }
}

TEST(AdesFields, ReferencesArePackedAsTheMinorPlanetCenterDoes) {
    // Five columns hold any reference, so larger numbers change form. From 110000 on, "#" is
    // followed by the excess in base 62: 110062 leaves 62, written 0010. MPS numbers use a letter
    // for the ten thousands, b for 1, and after z, at 260000, a tilde form begins. A kind that is
    // not known gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"MPC 24133", "24133"},  {"MPC 100001", "@0001"},   {"MPC 110062", "#0010"}, {"MPS 12345", "b2345"},
        {"MPS 260000", "~0000"}, {"MPEC 2024-A7", "EA007"}, {"!private", "!priv"},   {"IAUC 1234", ""}};
    for (const auto& [reference, packed] : cases)
        EXPECT_EQ(ades_reference_columns(reference), packed);
}

}  // namespace
}  // namespace zelvanor
