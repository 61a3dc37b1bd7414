// The project file: its value and section rules, the categories, and what it writes back,
// checked against the files in tests/fixtures/project.
#include "FileSizeLimit.h"
#include "project/ProjectFile.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every fixture of these tests lives in the project subfolder of the shared fixtures folder.
QString fixture(const QString &name)
{
    return TestEnvironment::fixtures() + "/project/" + name;
}

// Gives an empty array when the file cannot be opened, so a missing expected file compares unequal
// to any non-empty output instead of stopping the test here.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// EXPECT rather than ASSERT: a failed load is reported with its error text and the empty document
// is returned, so the calling test goes on and fails on its own checks.
ProjectDocument loaded(const QString &name)
{
    ProjectDocument file;
    QString error;
    EXPECT_TRUE(file.Load(fixture(name), &error)) << error.toStdString();
    return file;
}

// Builds a document straight from lines, without Load, so the rules can be tried on contents no
// fixture holds.
ProjectDocument fromLines(const QStringList &lines)
{
    ProjectDocument file;
    file.Lines = lines;
    return file;
}

QStringList paths(const QList<ProjectEntry> &entries)
{
    QStringList out;
    for (const ProjectEntry &entry : entries)
        out << entry.Path;
    return out;
}

}  // namespace

// Each case loads an input, applies what the IDE does, saves, and must give NAME.expected byte
// for byte; a mismatch leaves NAME.expected.new beside it to compare and, when right, take over.
TEST(ProjectFile, WritesEachGoldenFile)
{
    // input names a fixture to load, and edit applies what the IDE would do before the save.
    struct Case {
        const char *name;
        const char *input;  // nullptr: a new project
        std::function<void(ProjectDocument &)> edit;
    };
    const Case cases[] = {
        {"blinky", "blinky.xvproj", [](ProjectDocument &) {}},
        {"lf-endings", "lf-endings.xvproj", [](ProjectDocument &) {}},
        {"utf8-bom", "utf8-bom.xvproj", [](ProjectDocument &) {}},
        {"ansi", "ansi.xvproj", [](ProjectDocument &) {}},
        {"new-project", nullptr, [](ProjectDocument &) {}},
        {"add-files", "blinky.xvproj",
         [](ProjectDocument &f) {
             EXPECT_TRUE(f.AddFile("/home/u/lib/x.inc", fcLibraries));
             EXPECT_TRUE(f.AddFile("/home/u/lib/x.inc", fcLibraries));  // no duplicate check
             EXPECT_TRUE(f.AddFile("/home/u/src/conf.ini", fcData));
             EXPECT_FALSE(f.AddFile("*.bas", fcSources));  // the dialog's default name is no file
             // The device category has no section markers, so nothing can be added to it.
             EXPECT_FALSE(f.AddFile("/home/u/x", fcDevice));
         }},
        {"device-cleared-then-set", "blinky.xvproj",
         [](ProjectDocument &f) {
             // Deleted by the empty value and then set again, the line comes back at the end of
             // the file, since SetValue appends a name it cannot find; the golden file records
             // that move.
             f.SetValue("Device", "");
             EXPECT_EQ(f.Value("Device"), "");
             f.SetValue("Device", "16F877");
         }},
        {"remove-file", "blinky.xvproj",
         [](ProjectDocument &f) {
             // The exact path is removed; the same path in another letter case is then not found.
             EXPECT_TRUE(f.RemoveFile("/home/u/src/util.bas"));
             EXPECT_FALSE(f.RemoveFile("/home/u/src/UTIL.bas"));
         }},
    };
    TestEnvironment env;
    for (const Case &c : cases) {
        // The new project's name holds a comma and a space, so the golden file shows it written
        // whole.
        ProjectDocument file = c.input ? loaded(c.input) : ProjectDocument::Create("My Project, One", "18F452", "18", "20");
        c.edit(file);
        const QString out = env.root() + "/" + c.name + ".xvproj";
        QString error;
        // ASSERT ends the test on a failed save, since there would be nothing to compare.
        ASSERT_TRUE(file.Save(out, &error)) << error.toStdString();
        const QByteArray actual = readBytes(out);
        const QString expectedPath = fixture(QString(c.name) + ".expected");
        EXPECT_EQ(actual, readBytes(expectedPath)) << c.name;
        // The .new file is written only on a mismatch; the .expected file itself is never written
        // here.
        if (actual != readBytes(expectedPath)) {
            QFile newFile(expectedPath + ".new");
            if (newFile.open(QIODevice::WriteOnly))
                newFile.write(actual);
        }
    }
}

TEST(ProjectFile, ValuesAreFoundByNameInAnyCaseAnywhereInTheFile)
{
    // "/a=b/c.bas" looks like a path line, yet it is read as the name "/a" with the value
    // "b/c.bas", as the last check shows.
    const ProjectDocument file = fromLines({"Project File for Tavrin Studio", "name=First", "Name=Second",
                                         "/a=b/c.bas", "Device", "xtal=20=4", "Core="});
    EXPECT_EQ(file.Value("Name"), "First");       // the first line of that name
    EXPECT_EQ(file.Value("NAME"), "First");
    EXPECT_EQ(file.Value("Xtal"), "20=4");        // the value runs from the first "="
    EXPECT_EQ(file.Value("Device"), "");          // a line without "=" names nothing
    // An empty value reads the same as a missing name, as "Main" shows next.
    EXPECT_EQ(file.Value("Core"), "");
    EXPECT_EQ(file.Value("Main"), "");
    EXPECT_EQ(file.Value("/a"), "b/c.bas");
}

// A document counts as a project only with a Main line whose value is non-empty; the name matches
// in any case, as "main=/a/b.bas" shows.
TEST(ProjectFile, AProjectNamesItsMainSource)
{
    EXPECT_TRUE(loaded("blinky.xvproj").IsProject());
    EXPECT_TRUE(fromLines({"main=/a/b.bas"}).IsProject());
    EXPECT_FALSE(ProjectDocument::Create("p", "18F452", "18", "20").IsProject());  // not yet
    EXPECT_FALSE(fromLines({}).IsProject());
    // "Main:" has no "=", and "Main =" names "Main " with its trailing space, so neither is Main;
    // spaces around "=" are kept as part of name and value.
    EXPECT_FALSE(fromLines({"Device = 18F452", "Main:", "Main ="}).IsProject());
    // A Main line with an empty value does not count, however complete the rest of the file is.
    EXPECT_FALSE(fromLines({"Project File for Tavrin Studio", "Name=p", "Main=", "[Sources]", "[EndSrcs]"}).IsProject());
}

TEST(ProjectFile, SettingAValueReplacesAppendsOrDeletesItsLine)
{
    ProjectDocument file = fromLines({"T", "device=18F452", "[User]", "[EndUser]"});
    // The existing line is replaced where it stands and its name rewritten in the case given,
    // "device" becoming "Device".
    file.SetValue("Device", "16F877");
    EXPECT_EQ(file.Lines, (QStringList{"T", "Device=16F877", "[User]", "[EndUser]"}));
    // An empty value removes the line instead of leaving "Device=".
    file.SetValue("Device", "");
    EXPECT_EQ(file.Lines, (QStringList{"T", "[User]", "[EndUser]"}));
    file.SetValue("Device", "");  // nothing left to delete
    EXPECT_EQ(file.Lines, (QStringList{"T", "[User]", "[EndUser]"}));
    // A name not present is appended after the last line, past the [User] section.
    file.SetValue("Name", "My Project");  // written whole, blank included
    EXPECT_EQ(file.Lines.last(), "Name=My Project");
}

TEST(ProjectFile, SectionsRunFromTheirStartMarkerToTheExactEndMarker)
{
    // lines is the document, entries what Entries finds, canAdd whether SectionProblem is empty
    // and AddFile succeeds, afterAdd the lines after a successful add.
    const struct {
        const char *what;
        QStringList lines;
        tFileCategory category;
        QStringList entries;
        bool canAdd;
        QStringList afterAdd;
    } cases[] = {
        {"plain", {"[Sources]", "/a.bas", "[EndSrcs]"}, fcSources, {"/a.bas"}, true,
         {"[Sources]", "/a.bas", "/n.bas", "[EndSrcs]"}},
        // The start marker in any case; the end marker only in its own case, so the section runs
        // to the end of the file, yet adding finds the end marker in any case.
        {"markers in lower case", {"[sources]", "/a.bas", "[endsrcs]", "[User]"}, fcSources,
         {"/a.bas", "[endsrcs]", "[User]"}, true, {"[sources]", "/a.bas", "/n.bas", "[endsrcs]", "[User]"}},
        {"no start marker", {"[Sources]", "[EndSrcs]", "/d.dat", "[EndData]"}, fcData, {}, false, {}},
        {"no end marker", {"[Libraries]", "/a.inc"}, fcLibraries, {"/a.inc"}, false, {}},
        // An end marker above the start is no end of the section: adding goes before its own end.
        {"a stray end marker above", {"[EndSrcs]", "[Sources]", "/a.bas", "[EndSrcs]"}, fcSources, {"/a.bas"}, true,
         {"[EndSrcs]", "[Sources]", "/a.bas", "/n.bas", "[EndSrcs]"}},
        {"only a stray end marker above", {"[EndSrcs]", "[Sources]", "/a.bas"}, fcSources, {"/a.bas"}, false, {}},
        {"empty file", {}, fcUser, {}, false, {}},
    };
    for (const auto &c : cases) {
        ProjectDocument file = fromLines(c.lines);
        EXPECT_EQ(paths(file.Entries(c.category)), c.entries) << c.what;
        const tFileCategory category = c.category;
        // A source gets a .bas name and any other category another extension.
        const QString added = category == fcSources ? "/n.bas" : "/n.x";
        // An empty SectionProblem must mean exactly the same as a successful add.
        EXPECT_EQ(file.SectionProblem(category).isEmpty(), c.canAdd) << c.what;
        EXPECT_EQ(file.AddFile(added, category), c.canAdd) << c.what;
        // A refused add leaves every line as it was.
        EXPECT_EQ(file.Lines, c.canAdd ? c.afterAdd : c.lines) << c.what;
    }
}

TEST(ProjectFile, EntriesKnowTheirLines)
{
    // blinky's two sources sit at indices 9 and 10; Line is a zero-based index into Lines, which
    // the loop checks for every entry of every category.
    const ProjectDocument file = loaded("blinky.xvproj");
    const QList<ProjectEntry> sources = file.Entries(fcSources);
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(sources[0].Line, 9);
    EXPECT_EQ(sources[1].Line, 10);
    for (tFileCategory category : {fcSources, fcLibraries, fcData, fcUser})
        for (const ProjectEntry &entry : file.Entries(category))
            EXPECT_EQ(file.Lines[entry.Line], entry.Path);
    // The device category has no section, so it has no entries.
    EXPECT_TRUE(file.Entries(fcDevice).isEmpty());
}

TEST(ProjectFile, InProjectMeansListedExactlyAsASourceOrLibrary)
{
    // In the project means listed verbatim under Sources or Libraries.
    const ProjectDocument file = loaded("blinky.xvproj");
    EXPECT_TRUE(file.InProject("/home/u/src/Blinky.bas"));
    EXPECT_TRUE(file.InProject("/home/u/lib/a.inc"));
    EXPECT_FALSE(file.InProject("/home/u/src/blinky.bas"));  // letter case counts
    EXPECT_FALSE(file.InProject("/home/u/src/table.dat"));   // data files are not sources
    EXPECT_FALSE(file.InProject("/home/u/src/notes.md"));
    // A marker line is never an entry, so it is not in the project.
    EXPECT_FALSE(file.InProject("[EndSrcs]"));
    // An empty document has no sections and holds nothing.
    EXPECT_FALSE(ProjectDocument().InProject("/home/u/src/Blinky.bas"));
}

TEST(ProjectFile, MainSourceGoesStraightAfterTheSourcesMarker)
{
    // Created with an empty device and the "All" series; once the main source is inserted the
    // document has 23 lines, the count a saved new project has in the manager tests too.
    ProjectDocument file = ProjectDocument::Create("B", "", "All", "3");
    ASSERT_TRUE(file.InsertMainSource("/w/B.bas"));
    EXPECT_EQ(paths(file.Entries(fcSources)), QStringList{"/w/B.bas"});
    EXPECT_EQ(file.Lines.size(), 23);
    // Without a [Sources] marker there is nowhere to insert, and the lines stay as they were.
    ProjectDocument none = fromLines({"Name=x"});
    EXPECT_FALSE(none.InsertMainSource("/w/B.bas"));
    EXPECT_EQ(none.Lines, QStringList{"Name=x"});
}

TEST(ProjectFile, LinesAfterSourcesHoldEverySectionAndMarker)
{
    // Everything below the [Sources] marker to the end of the file comes back, its end marker and
    // later sections included.
    const ProjectDocument file = fromLines({"Main=/m.bas", "[Sources]", "/m.bas", "[EndSrcs]", "[Data]", "/d.dat"});
    EXPECT_EQ(file.LinesAfterSources(), (QStringList{"/m.bas", "[EndSrcs]", "[Data]", "/d.dat"}));
    // With no [Sources] marker the result is empty.
    EXPECT_TRUE(fromLines({"Main=/m.bas"}).LinesAfterSources().isEmpty());
}

TEST(ProjectFile, CategoriesAndTheirDelimiters)
{
    // Each category has start and end markers, a dialog filter in "text|pattern" pairs and a
    // default pattern; the device category has none.
    EXPECT_EQ(CatDelimiters(fcSources).CStr, "[Sources]");
    EXPECT_EQ(CatDelimiters(fcSources).CEnd, "[EndSrcs]");
    EXPECT_EQ(CatDelimiters(fcLibraries).Fltr, "Library Files (.inc)|*.inc");
    EXPECT_EQ(CatDelimiters(fcData).Fltr, "Data files (.dat)|*.dat|Ini Files (.Ini)|*.ini");
    EXPECT_EQ(CatDelimiters(fcData).Ext, "*.dat");
    EXPECT_EQ(CatDelimiters(fcUser).CEnd, "[EndUser]");
    EXPECT_EQ(CatDelimiters(fcUser).Ext, "*.*");
    EXPECT_TRUE(CatDelimiters(fcDevice).CStr.isEmpty());

    // The match is case-sensitive: "sources" falls to fcDevice, as any unknown or empty text does.
    const std::pair<QString, tFileCategory> byText[] = {
        {"Sources", fcSources}, {"Libraries", fcLibraries}, {"Data", fcData}, {"User", fcUser},
        {"sources", fcDevice},  {"18F452", fcDevice},       {"", fcDevice},
    };
    for (const auto &[text, category] : byText)
        EXPECT_EQ(GetCategory(text), category) << text.toStdString();

    // By extension in any case; .txt and .dat are data but .ini is a user file, although the data
    // filter offers *.ini; a dot in a folder name is no extension.
    const std::pair<QString, tFileCategory> byFile[] = {
        {"/x/A.BAS", fcSources}, {"/x/b.inc", fcLibraries}, {"/x/n.txt", fcData}, {"/x/t.Dat", fcData},
        {"/x/c.ini", fcUser},    {"/x/README", fcUser},     {"/x.d/y", fcUser},
    };
    for (const auto &[file, category] : byFile)
        EXPECT_EQ(CategoryOfFile(file), category) << file.toStdString();
}

// A file that cannot be read or written is reported, and nothing held is lost.
TEST(ProjectFile, FailuresAreReportedAndLoseNothing)
{
    // env supplies a temporary root for the failing paths and for the kept file.
    TestEnvironment env;
    ProjectDocument file = loaded("blinky.xvproj");
    const QStringList before = file.Lines;

    QString error;
    // A missing file fails with an error text and leaves the loaded lines in place.
    EXPECT_FALSE(file.Load(env.root() + "/none.xvproj", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(file.Lines, before);

    error.clear();
    // A folder fails the same way.
    EXPECT_FALSE(file.Load(env.root(), &error));  // a folder
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(file.Lines, before);

    error.clear();
    // Saving into a folder that does not exist fails with an error text.
    EXPECT_FALSE(file.Save(env.root() + "/no/such/folder/p.xvproj", &error));
    EXPECT_FALSE(error.isEmpty());

    // A write that fails half-way leaves the file on disk as it was, and no part-written file.
    const QByteArray original = readBytes(fixture("blinky.xvproj"));
    // A copy of the fixture, to be written over by a save that fails.
    const QString saved = env.writeFile("kept.xvproj", original);
    file.SetValue("Device", "16F877");
    error.clear();
    {
        // While full is in scope, writes can take only a few bytes, so Save fails part-way; the
        // braces end the limit before the file is read back.
        const FileSizeLimit full(16);
        EXPECT_FALSE(file.Save(saved, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    // The old contents survive, and with hidden files listed too, no temporary or partial file is
    // left beside the kept one.
    EXPECT_EQ(readBytes(saved), original);
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xvproj"});
}
