// The study file that the Pool window writes and both it and brevant-calc
// pool read: the columns of the forms the rows use, quoting, a written file
// read back unchanged, and which files a table of one variant can hold.
#include <gtest/gtest.h>

#include "StudyFile.h"

namespace {

using namespace brevant;
using pool::StudyRows;

const Variant& proportions() { return *findVariant("proportions", "independent"); }

// The rows of a file's text; fails the test when it is no table of one variant.
StudyRows rowsOf(const std::string& text) {
    const auto records = pool::readRecords(text);
    EXPECT_TRUE(std::holds_alternative<pool::Records>(records));
    const auto rows = pool::studyRows(std::get<pool::Records>(records));
    EXPECT_TRUE(rows.has_value());
    return rows.value_or(StudyRows{});
}

// A written file holds the columns of the forms its rows give, the
// proportions' also for a row that gives neither (it reads in that form);
// read back, it is the same file to the byte.
TEST(StudyFile, WritesTheColumnsOfTheFormsTheRowsUse) {
    struct Case {
        const char* what;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {"proportions only",
         "study,test,variant,p1,n1,p2,n2\n"
         "A,proportions,independent,.5,10,.4,10\n"
         "B,proportions,independent,.25,20,.3,10\n"},
        {"counts only, a zero cell and a mega-trial",
         "study,test,variant,events1,n1,events2,n2\n"
         "Bertschat 1989,proportions,independent,0,22,1,21\n"
         "ISIS-4,proportions,independent,2216,29011,2103,10000000\n"},
        {"both forms, a row giving neither, labels that need quotes",
         "study,test,variant,p1,events1,n1,p2,events2,n2\n"
         "\"Lee, \"\"A\"\" 2019\",proportions,independent,.5,,10,.4,,10\n"
         "\"two\nlines\",proportions,independent,,3,10,,4,10\n"
         "empty,proportions,independent,,,10,,,10\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StudyRows rows = rowsOf(c.file);
        EXPECT_EQ(rows.variant, &proportions());
        EXPECT_EQ(pool::studyFileText(rows), c.file);
    }
}

// Alphas Independent writes its numbers of items; a file in another column
// order is written in the variant's order, and the row's texts stay.
TEST(StudyFile, WritesTheVariantsColumnsInTheirOrder) {
    const StudyRows rows = rowsOf(
        "n2,a2,variant,test,study,items2,items1,n1,a1\n"
        "100,.8,independent,alphas,A,10,,100,.7\n");
    EXPECT_EQ(pool::studyFileText(rows),
              "study,test,variant,a1,n1,a2,n2,items1,items2\n"
              "A,alphas,independent,.7,100,.8,100,,10\n");
}

// A table of one variant holds a file whose rows all name the first row's
// variant and fill only its columns, a refused row included as it stands;
// any other file it cannot hold.
TEST(StudyFile, TableHoldsTheFilesOfOneVariant) {
    const std::string header = "study,test,variant,n1,m1,sd1,n2,m2,sd2\n";
    const std::string row = "means,independent,3,1,1,3,2,1\n";
    struct Case {
        const char* what;
        std::string file;
        bool held;
    };
    // clang-format off
    const Case cases[] = {
        {"an N out of range and a repeated label", header + "A," + row +
                                                       "A,means,independent,1,1,1,3,2,1\n",
         true},
        {"a cell past the header", header + "A," + row + "B,means,independent,3,1,1,3,2,1,7\n",
         false},
        {"another variant", header + "A," + row + "B,means,related,3,1,1,3,2,1\n", false},
        {"an unknown test", header + "A," + row + "B,mean,independent,3,1,1,3,2,1\n", false},
        {"text in a column the variant does not read",
         "study,test,variant,n1,m1,sd1,n2,m2,sd2,r\nA,means,independent,3,1,1,3,2,1,.5\n", false},
        {"a second label column", "study,test,variant,n1,study\nA,means,independent,3,B\n",
         false},
        {"no variant column", "study,test,n1\nA,means,3\n", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto records = pool::readRecords(c.file);
        ASSERT_TRUE(std::holds_alternative<pool::Records>(records));
        EXPECT_EQ(pool::studyRows(std::get<pool::Records>(records)).has_value(), c.held);
    }
    // What the table holds reads as the file does: the same first refusal.
    const auto records = std::get<pool::Records>(
        pool::readRecords(header + "A," + row + "B,means,independent,3,1,1,0,2,1\n"));
    const auto fromFile = pool::readStudyFile(records, std::nullopt);
    const auto fromTable =
        pool::readStudyFile(pool::studyRecords(*pool::studyRows(records)), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<pool::FileRefusal>(fromFile));
    ASSERT_TRUE(std::holds_alternative<pool::FileRefusal>(fromTable));
    EXPECT_EQ(pool::refusalText(std::get<pool::FileRefusal>(fromFile)),
              "row 3 (B), n2: N for each sample must range from 2-10000000");
    EXPECT_EQ(pool::refusalText(std::get<pool::FileRefusal>(fromTable)),
              pool::refusalText(std::get<pool::FileRefusal>(fromFile)));
}

// A text that is no CSV, or holds no header, says why as the batch does.
TEST(StudyFile, UnreadableTextSaysWhy) {
    const auto malformed = pool::readRecords("study,test\n\"a\"b,c\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(malformed));
    EXPECT_EQ(std::get<std::string>(malformed),
              "row 2, cell 1 (line 2): text after the closing quote of a cell");
    const auto empty = pool::readRecords("\r\n\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(empty));
    EXPECT_EQ(std::get<std::string>(empty), pool::kNoHeader);
}

}  // namespace
