/*
 * Checks what readCatalogueFile refuses, with which failure and line number, and what it keeps of
 * a good file. Each content is written byte for byte to a temporary file that has to outlive the
 * read and goes when the test's scope ends. The damaged contents form a table run through one
 * parameterised test, while a missing file and a well-formed one have tests of their own.
 */
#include "catalogue_file.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace moon {
namespace {

// A catalogue file of its own in the temporary folder, removed at the end:
// suites of several builds run at once there, so a fixed name would let one
// run read or remove another's file.
class CatalogueFile {
public:
    explicit CatalogueFile(const std::string& content)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "moon-catalogue-XXXXXX.csv").string();
        // mkstemps replaces the six X's in place, so it needs a writable string, and 4 is the
        // length of the ".csv" after them.
        const int descriptor = mkstemps(pattern.data(), 4);
        if (descriptor >= 0)
            close(descriptor);
        path_ = pattern;
        // The unnamed stream closes at the end of this statement, so the content is written out
        // before a test reads it. Binary mode keeps the line ends as given.
        std::ofstream(path_, std::ios::binary) << content;
    }
    ~CatalogueFile() { std::filesystem::remove(path_); }
    CatalogueFile(const CatalogueFile&) = delete;
    CatalogueFile& operator=(const CatalogueFile&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

struct FileCase {
    const char* name;
    const char* content;
    CatalogueFailure failure;
    int line;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DamagedCatalogue : public testing::TestWithParam<FileCase> {};

TEST_P(DamagedCatalogue, isRefusedWithTheReasonAndLine)
{
    const CatalogueFile file(GetParam().content);
    const CatalogueFileResult result = readCatalogueFile(file.path());
    EXPECT_FALSE(result.catalogue);
    EXPECT_EQ(result.failure, GetParam().failure);
    EXPECT_EQ(result.line, GetParam().line);
}

constexpr FileCase damagedCases[] = {
    {"emptyFile", "", CatalogueFailure::wrongHeader, 1},
    {"otherHeader", "name,lon,lat\nTycho,-11.2,-43.3\n", CatalogueFailure::wrongHeader, 1},
    {"headerOnly", "name,lon,lat,diameter_km,kind\n", CatalogueFailure::empty, 0},
    {"tooFewFields", "name,lon,lat,diameter_km,kind\nTycho,-11.2,-43.3,85\n", CatalogueFailure::badLine, 2},
    {"tooManyFields", "name,lon,lat,diameter_km,kind\nTycho,-11.2,-43.3,85,crater,x\n", CatalogueFailure::badLine, 2},
    {"notANumber", "name,lon,lat,diameter_km,kind\nA,1,2,3,crater\nTycho,west,-43.3,85,crater\n",
     CatalogueFailure::badLine, 3},
    {"latitudeBeyondPole", "name,lon,lat,diameter_km,kind\nTycho,-11.2,-93.3,85,crater\n", CatalogueFailure::badLine, 2},
    {"longitudeBeyond180", "name,lon,lat,diameter_km,kind\nTycho,348.8,-43.3,85,crater\n", CatalogueFailure::badLine, 2},
    {"negativeDiameter", "name,lon,lat,diameter_km,kind\nTycho,-11.2,-43.3,-85,crater\n", CatalogueFailure::badLine, 2},
    {"emptyName", "name,lon,lat,diameter_km,kind\n,-11.2,-43.3,85,crater\n", CatalogueFailure::badLine, 2},
    {"truncatedLine", "name,lon,lat,diameter_km,kind\nTycho,-11.2,-4", CatalogueFailure::badLine, 2},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedCatalogue, testing::ValuesIn(damagedCases));

TEST(CatalogueFile, aMissingFileCannotBeOpened)
{
    const CatalogueFileResult result = readCatalogueFile("no-such-directory/moon-craters.csv");
    EXPECT_FALSE(result.catalogue);
    EXPECT_EQ(result.failure, CatalogueFailure::cannotOpen);
}

TEST(CatalogueFile, readsWindowsLineEndsAndAUtf8Name)
{
    // The kind is the last field, so a carriage return left on the line would show up as
    // "crater\r" below.
    const CatalogueFile file("name,lon,lat,diameter_km,kind\r\nAngstr\xC3\xB6m,-41.6674,29.8957,9.55,crater\r\n");
    const CatalogueFileResult result = readCatalogueFile(file.path());
    ASSERT_TRUE(result.catalogue);
    ASSERT_EQ(result.catalogue->craters().size(), 1u);
    const Crater& crater = result.catalogue->craters().front();
    EXPECT_EQ(crater.name, "Angstr\xC3\xB6m");
    EXPECT_EQ(crater.kind, "crater");
    EXPECT_DOUBLE_EQ(crater.diameterKm, 9.55);
}

}  // namespace
}  // namespace moon
