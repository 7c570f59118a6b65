/*
 * Writes small sets of sample records to observe.xml with write_ades_file and checks the XML that
 * comes back. One test compares the whole text; others pick out element values with values_of or
 * run xmllint on the file. A details file has to exist before document_of is called, since the
 * lookup happens while the document is written.
 */
#include "output/observations/ades_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/support/bounded_text.h"
#include "output/observations/ades_context.h"
#include "tests/harness/harness.h"
#include "tests/output/observations/sample_records.h"

namespace zelvanor {
namespace {

using Observations = std::vector<ObservationRecord>;
using testing::HasSubstr;

// A failed write is recorded with EXPECT_TRUE and reading goes on, because ASSERT_TRUE can't be
// used in a function that returns a value.
std::string document_of(const Observations& observations) {
    EXPECT_TRUE(write_ades_file("observe.xml", observations));
    return read_test_file("observe.xml");
}

/// The values of all elements with a name, each followed by '|'.
std::string values_of(std::string_view xml, const std::string& name) {
    std::string values;
    // After the split at '<', a piece starts with its tag name, so "<name>X</name>" gives "name>X"
    // and "/name>" and yields "X|". The '>' in the comparison keeps out longer tag names and tags
    // with attributes.
    for (const std::string_view piece : split(xml, '<'))
        if (piece.starts_with(name + ">"))
            values.append(piece.substr(name.size() + 1)).append("|");
    return values;
}

TEST(AdesWriter, WritesAWholeDocument) {
    const std::string_view header[] = {"COD G96", "CON A. Smith, Some Street 1", "OBS B. Jones, C. Lee",
                                       "TEL 1.5-m f/1.6 reflector + 10K CCD"};
    ObservationRecord obs = record_of();
    obs.obs_details = header;
    parse_posn_sigmas(obs, "0.3 0.7");  // dec, then RA
    // The radar record must leave no trace in the text. The time follows from the day fraction:
    // 0.26257 of 86400 s is 22686.048 s, or 06:18:06.048.
    EXPECT_EQ(document_of({obs, radar_record()}), R"(<?xml version="1.0" ?>
<ades version="2022">
  <obsBlock>
    <obsContext>
      <observatory>
        <mpcCode>G96</mpcCode>
      </observatory>
      <submitter>
        <name>A. Smith</name>
      </submitter>
      <observers>
        <name>B. Jones</name>
        <name>C. Lee</name>
      </observers>
      <telescope>
        <aperture>1.5</aperture>
        <fRatio>1.6</fRatio>
        <detector>CCD</detector>
        <design>reflector</design>
      </telescope>
    </obsContext>
    <obsData>
      <optical>
        <trkSub>K14A00A</trkSub>
        <mode>CCD</mode>
        <stn>G96</stn>
        <obsTime>2014-01-01T06:18:06.048Z</obsTime>
        <ra>83.148125000</ra>
        <dec>13.995833333</dec>
        <rmsRA>0.700</rmsRA>
        <rmsDec>0.300</rmsDec>
        <rmsCorr>0.0000</rmsCorr>
        <astCat>UCAC4</astCat>
        <mag>19.1</mag>
        <band>V</band>
      </optical>
    </obsData>
  </obsBlock>
</ades>

)");
}

TEST(AdesWriter, GroupsByStationAndByProgramOrInstrument) {
    // Five records make four blocks, in the order of their first records: at 568 the letters A and
    // B share one, at C49 they are kept apart, and the digit 2 gets a block of its own.
    const std::string xml = document_of({record_from_station("568", "A"), record_from_station("C49", "A"),
                                         record_from_station("568", "B"), record_from_station("C49", "B"),
                                         record_from_station("568", "2")});
    EXPECT_EQ(values_of(xml, "mpcCode"), "568|C49|C49|568|");
    EXPECT_EQ(values_of(xml, "stn"), "568|568|C49|C49|568|");
    EXPECT_EQ(values_of(xml, "notes"), "A|B|");
    EXPECT_EQ(values_of(xml, "name"), "R. Vantiel|R. Vantiel|");
}

TEST(AdesWriter, ReadsTheShapesOfATelescopeLine) {
    const struct {
        const char* line;
        const char* values;  // aperture, focal ratio, detector, name, design
    } cases[] = {
        {"TEL 0.41-m f/3.0 reflector + CCD", "0.41|3.0|CCD|reflector|"},
        {"TEL .5-m f/? Schmidt camera + CMOS", ".5|CMO|Schmidt camera|"},
        {"TEL 2-m CCD refractor", "2|UNK|CCD refractor|"},
        {"TEL 0.02-m coronagraph C2 + CCD", "0.02|CCD|C2|coronagraph|"},
        {"TEL 0.123456789-m reflector + film", "0.1234|UNK|reflector|"},
        {"TEL 16-inch reflector", ""},
        {"TEL 1-m f/ reflector", ""},
        {"TEL ", ""},
    };
    // An element that is not written adds nothing to the list, not even a '|', so a line that
    // can't be read gives an empty string. The long aperture is cut, not rounded: 0.123456789
    // would round to 0.1235 but 0.1234 is expected.
    for (const auto& c : cases) {
        std::string values;
        for (const char* name : {"aperture", "fRatio", "detector", "name", "design"})
            values += values_of(write_ades_detail_line(c.line), name);
        EXPECT_EQ(values, c.values) << c.line;
    }
}

TEST(AdesWriter, DetailsFileServesByNoteAndItsDefaultsOnlyListedStations) {
    write_test_file("details.txt",
                    "COD C49 A\nOBS A. First\nCOD C49 B\nOBS B. Second\nCOD Def\nOBS C. No\nCON D. Usual\n");
    // C49 with note B has observers of its own and takes just the contact from the defaults.
    // Station 568 has no entry, so it gets no names at all.
    const std::string xml = document_of({record_from_station("C49", "B"), record_from_station("568")});
    EXPECT_EQ(values_of(xml, "name"), "D. Usual|B. Second|");
}

TEST(AdesWriter, HostileTextLeavesTheDocumentWellFormed) {
    // Escaping markup is not enough here: XML 1.0 forbids the byte 0x01 even as a character
    // reference, and 0xff and the lone 0xc3 below are not valid UTF-8.
    const std::string_view header[] = {"OBS A. </name>&\x01\xff", "TEL 1-m coronagraph <%s> + CCD"};
    ObservationRecord obs = record_from_station("C49", "<");
    obs.obs_details = header;
    obs.mag_band = '&';
    obs.note2 = 'V';
    obs.second_line = "                                  <<<<<<<<<< &&&&&&&&&& ]]>";
    strlcpy(obs.packed_id, "<a b='\xc3'>&");
    ObservationRecord other = obs;
    strlcpy(other.mpc_code, "<&>");
    EXPECT_THAT(document_of({obs, other}), HasSubstr("<stn>&lt;&amp;&gt;</stn>"));
    EXPECT_TRUE(xmllint_accepts({"observe.xml"}));
}

}  // namespace
}  // namespace zelvanor
