// The code explorer's lists: golden trees of sample pages (unsorted and sorted), the records'
// fields, the one pass over the whole text against the analyser's answer line by line, and the
// bit name and centring rules.
#include "language/CodeAnalyser.h"
#include "explorers/CodeExplorerDatabase.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

std::string str(const QString &s) { return s.toStdString(); }

QString fixture(const QString &name) { return TestEnvironment::fixtures() + "/codeexplorer/" + name; }

QStringList goldenLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"cannot read " + path};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The tree as the view shows it: each category's caption, then "  caption @key" per item,
// read through the categories' keys as the tree reads them.
QStringList treeText(const CodeExplorerDatabase &db)
{
    QStringList rows;
    for (const ItemRecord &category : db.L0CodeData()) {
        rows << category.Caption;
        for (int i = 0; i < category.ChildCount; ++i) {
            const ItemRecord &item = db.L1CodeData()[category.Key + i];
            rows << "  " + item.Caption + " @" + QString::number(item.Key);
        }
    }
    return rows;
}

class CodeExplorerDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildCompiledExpressions(); }

    // Builds from a fixture page as the explorer does: the page record's device is every
    // device line of the text joined with ",".
    CodeExplorerDatabase build(const QString &page, bool sorted)
    {
        const QStringList lines = TextFile::loadLines(fixture(page + ".bas"));
        const QStringList registers = goldenLines(fixture(page + ".registers"));
        CodeExplorerDatabase db;
        EXPECT_EQ(db.BuildDatabase(GetItems(lines, caDevice), registers, lines, sorted), 12);
        return db;
    }
};

TEST_F(CodeExplorerDatabaseTest, FixturePagesGiveTheirGoldenTrees)
{
    for (const QString page : {"program", "nodevice", "twodevices"}) {
        for (bool sorted : {false, true}) {
            SCOPED_TRACE(str(page) + (sorted ? " sorted" : " in source order"));
            const QString golden = fixture(page + (sorted ? ".sorted.tree" : ".tree"));
            EXPECT_EQ(str(treeText(build(page, sorted)).join('\n')), str(goldenLines(golden).join('\n')));
        }
    }
}

TEST_F(CodeExplorerDatabaseTest, RecordsCarryCategoryPictureCountAndKey)
{
    const CodeExplorerDatabase db = build("program", false);
    const QVector<ItemRecord> &l0 = db.L0CodeData();
    const QVector<ItemRecord> &l1 = db.L1CodeData();
    ASSERT_EQ(l0.size(), 12);
    int expectedKey = 0;
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(l0[c].RecType, TItemCategory(c));
        EXPECT_EQ(l0[c].ImageIndex, ciCategory);
        EXPECT_EQ(l0[c].Key, expectedKey);  // even for a category without items
        if (c > 0) {
            EXPECT_EQ(str(l0[c].Caption), str(CodeExplorerDatabase::Items[c]));
        }
        expectedKey += l0[c].ChildCount;
    }
    EXPECT_EQ(expectedKey, l1.size());
    EXPECT_EQ(l1[0], (ItemRecord{caDevice, "PORTB", ciRegister, 0, 0}));
    EXPECT_EQ(l1[l0[caLabels].Key], (ItemRecord{caLabels, "Main", caLabels, -1, 8}));
    EXPECT_EQ(l1[l0[caData].Key], (ItemRecord{caData, "t", caData, -1, 7}));
    EXPECT_EQ(CodeExplorerDatabase::Items,
              (std::array<QString, 12>{"Device", "Includes", "Declares", "Constants", "Variables", "VarArrays",
                                       "Aliases", "Labels", "Subroutines", "Procedures", "Preprocessor",
                                       "Code Data"}));
}

// The explorer matches each category once over the whole text; the answer must be the one the
// analyser gives for every line on its own, lines with letters beyond ASCII included.
TEST_F(CodeExplorerDatabaseTest, OnePassOverTheTextFindsWhatEachLineGivesOnItsOwn)
{
    QStringList lines = TextFile::loadLines(fixture("program.bas"));
    lines << "" << "   " << "\tLabel_2:" << "Dim x As" << "Dim y As String * 8" << "Proc 😀()" << "Sub Über"
          << "Include \"a\"  ' \"b\"" << "Dim z[4] As Word" << "x: y:";
    CodeExplorerDatabase db;
    db.BuildDatabase("18F452", {}, lines, false);
    for (int c = caIncludes; c <= caData; ++c) {
        SCOPED_TRACE(c);
        QStringList expected;
        for (int line = 0; line < lines.size(); ++line) {
            QString name;
            GetItems(lines[line], TItemCategory(c), name);
            if (!name.isEmpty())
                expected << name + " @" + QString::number(line);
        }
        QStringList found;
        const ItemRecord &category = db.L0CodeData()[c];
        for (int i = 0; i < category.ChildCount; ++i) {
            const ItemRecord &item = db.L1CodeData()[category.Key + i];
            found << item.Caption + " @" + QString::number(item.Key);
        }
        EXPECT_EQ(str(found.join(", ")), str(expected.join(", ")));
    }
}

TEST_F(CodeExplorerDatabaseTest, SortingFoldsOnlyAsciiLettersUpAndKeepsEqualCaptionsInSourceOrder)
{
    const QStringList lines = {"Sub b", "Sub A", "Sub c", "Sub _tmp", "Sub abc", "Sub Zed", "Sub B"};
    for (bool sorted : {false, true}) {
        CodeExplorerDatabase db;
        db.BuildDatabase("", {}, lines, sorted);
        QStringList subs;
        for (const ItemRecord &item : db.L1CodeData())
            subs << item.Caption + "@" + QString::number(item.Key);
        // "_" lies after the letters once they are folded up; "b" and "B" are equal.
        EXPECT_EQ(str(subs.join(' ')), sorted ? "A@1 abc@4 b@0 B@6 c@2 Zed@5 _tmp@3"
                                              : "b@0 A@1 c@2 _tmp@3 abc@4 Zed@5 B@6");
    }
}

TEST_F(CodeExplorerDatabaseTest, EmptyPageAndRebuildsStartAfresh)
{
    CodeExplorerDatabase db;
    EXPECT_EQ(db.BuildDatabase("16F877", {"PORTA"}, QStringList(), true), 12);
    EXPECT_EQ(db.L1CodeData().size(), 1);
    for (int c = 1; c < 12; ++c) {
        EXPECT_EQ(db.L0CodeData()[c].ChildCount, 0);
        EXPECT_EQ(db.L0CodeData()[c].Key, 1);
    }
    db.BuildDatabase("16F877", {}, QStringList{"Main:"}, false);
    EXPECT_EQ(str(treeText(db).join('|')),
              "16F877|Includes|Declares|Constants|Variables|VarArrays|Aliases|Labels|  Main @0|Subroutines|"
              "Procedures|Preprocessor|Code Data");
    db.Clear();
    EXPECT_TRUE(db.L0CodeData().isEmpty());
    EXPECT_TRUE(db.L1CodeData().isEmpty());
}

TEST(CodeExplorerBitNames, RegisterNameIsAPrefixWithoutRegardToCase)
{
    const QStringList bits = {"PORTAbits_RA0", "PORTAbits_RA1", "PORTBbits_RB0", "TMR1Hbits_T0", "TMR1bits_ON",
                              "porta_lower"};
    struct Case {
        const char *reg;
        QStringList expected;
    };
    const Case cases[] = {
        {"PORTA", {"PORTAbits_RA0", "PORTAbits_RA1", "porta_lower"}},
        {"porta", {"PORTAbits_RA0", "PORTAbits_RA1", "porta_lower"}},
        {"PORT", {"PORTAbits_RA0", "PORTAbits_RA1", "PORTBbits_RB0", "porta_lower"}},
        {"TMR1", {"TMR1Hbits_T0", "TMR1bits_ON"}},
        {"PORTC", {}},
        {"PORTAbits_RA0x", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BitNamesForRegister(bits, c.reg), c.expected) << c.reg;
}

TEST(CodeExplorerCentring, TopLineCentresTheLineInsideTheText)
{
    struct Case {
        int line, visible, count, top;
    };
    const Case cases[] = {
        {40, 20, 100, 30},  // half the view above the line
        {40, 21, 100, 30},  // half rounded toward zero
        {5, 20, 100, 0},    // near the top: not above the first line
        {0, 0, 0, 0},       // empty page, no view yet
        {99, 1, 100, 99},
        {150, 20, 100, 99},  // text shorter than when the list was made
    };
    for (const Case &c : cases)
        EXPECT_EQ(CentredTopLine(c.line, c.visible, c.count), c.top) << c.line << "/" << c.visible;
}

}  // namespace
