/*
 * Tests check which extensions count as supported documents, how a file's kind is picked from its
 * extension or else from its first bytes, how converted PDFs are cached per source file and later
 * pruned, which LibreOffice input filter and command line a conversion gets, and how a PDF search
 * hit becomes a one-line summary. Each test builds its files inside a TestEnvironment. The cache
 * tests point XDG_CACHE_HOME into it and unset it before they end, so later tests see the default
 * cache folder.
 */
#include "pages/DocumentPage.h"
#include "pages/DocumentConverter.h"
#include "pages/PdfTextSearch.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utime.h>
#include <gtest/gtest.h>

TEST(DocSupported, TheExtensionOccursInTheListIgnoringCase)
{
    // The check asks whether the text occurs in a list, ignoring case. So "DOCX" with no dot, the
    // fragment ".do" and a lone "." all pass, while the empty string does not.
    const std::pair<const char *, bool> cases[] = {
        {"", false},     {".docx", true}, {"DOCX", true},  {".DOC", true},  {".bmp", true},  {".jpeg", true},
        {".png", true},  {".wmf", true},  {".emf", true},  {".tiff", true}, {".tif", true},  {".TIF", true},
        {".jpe", true},  {".do", true},   {".", true},     {".jpg", false}, {".gif", false}, {".xvproj", false},
        {".pdf", false}, {".bas", false},
    };
    for (const auto &[ext, supported] : cases)
        EXPECT_EQ(DocumentPage::DocSupported(ext), supported) << ext;
}

TEST(DocumentKind, ByExtensionElseByContent)
{
    TestEnvironment env;
    const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A");
    // 8 given bytes plus 504 zero bytes make a 512-byte file.
    const QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.PNG", png)), TDocumentKind::Picture);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.tif", "II*\0")), TDocumentKind::Picture);
    // An empty file still counts as a picture, because a full extension decides without reading
    // the content.
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.jpe", "")), TDocumentKind::Picture);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.Docx", "")), TDocumentKind::Converted);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.emf", "")), TDocumentKind::Converted);
    // Fragments of the supported extensions are told apart by what the file holds.
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("b.p", png)), TDocumentKind::Picture);
    // A fragment such as ".do" fits more than one kind, so the file's bytes decide. Bytes that
    // match nothing give Unknown.
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("b.do", ole)), TDocumentKind::Converted);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("c.do", "just some words")), TDocumentKind::Unknown);
}

namespace {
QString storedPdf(const TestEnvironment &env, const QString &source, const QByteArray &bytes)
{
    // Writes fake PDF bytes where a conversion would leave its output, and stores that file in the
    // cache. It returns the path of the cached copy.
    return DocumentConverter::storeConverted(source, env.writeFile("converted/out.pdf", bytes));
}
}  // namespace

// One entry per document, holding the PDF of the version last converted.
TEST(DocumentConverter, ADocumentKeepsOneCacheEntryReplacedWhenItChanges)
{
    TestEnvironment env;
    // The cache root is redirected under the test's own folder, so no real cache is read or
    // changed.
    qputenv("XDG_CACHE_HOME", (env.root() + "/cache").toUtf8());
    const QString documents = env.root() + "/cache/TavrinStudio/documents";
    const QString source = env.writeFile("docs/My.Notes.docx", "first");
    EXPECT_TRUE(DocumentConverter::cachedPdf(source).isEmpty());

    const QString pdf = storedPdf(env, source, "%PDF first");
    EXPECT_TRUE(pdf.startsWith(documents + "/"));
    // Only the last suffix is replaced: My.Notes.docx becomes My.Notes.pdf.
    EXPECT_EQ(QFileInfo(pdf).fileName(), "My.Notes.pdf");
    EXPECT_EQ(DocumentConverter::cachedPdf(source), pdf);
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/converted/out.pdf"));  // moved, not copied

    // Changed, the document has no PDF until converted again, which takes the same entry.
    env.writeFile("docs/My.Notes.docx", "changed text");
    EXPECT_TRUE(DocumentConverter::cachedPdf(source).isEmpty());
    EXPECT_EQ(storedPdf(env, source, "%PDF second"), pdf);
    EXPECT_EQ(DocumentConverter::cachedPdf(source), pdf);
    EXPECT_EQ(env.readFile(pdf), "%PDF second");
    // Two conversions of the same source leave a single folder under documents.
    EXPECT_EQ(QDir(documents).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    // Another file of the same name has an entry of its own.
    const QString other = env.writeFile("other/My.Notes.docx", "first");
    EXPECT_TRUE(DocumentConverter::cachedPdf(other).isEmpty());
    EXPECT_NE(storedPdf(env, other, "%PDF other"), pdf);
    EXPECT_EQ(QDir(documents).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);

    qunsetenv("XDG_CACHE_HOME");
    // With the variable unset, the folder falls back to .cache under the home folder.
    EXPECT_EQ(DocumentConverter::cacheFolder(), env.home() + "/.cache/TavrinStudio");
}

// Entries go once their document has not been shown for the set days; showing one keeps it.
TEST(DocumentConverter, EntriesNotUsedForLongAndLeftoversOfConversionsArePruned)
{
    TestEnvironment env;
    qputenv("XDG_CACHE_HOME", (env.root() + "/cache").toUtf8());
    const QString cache = env.root() + "/cache/TavrinStudio";
    // Ages a file by moving its modification time back. The ASSERT inside the lambda ends only the
    // lambda, not the test.
    const auto age = [](const QString &path, int days) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
        file.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime);
    };
    const QString old = env.writeFile("old.doc", "old"), shown = env.writeFile("shown.doc", "shown"),
                  recent = env.writeFile("recent.doc", "recent");
    storedPdf(env, old, "%PDF");
    const QString shownPdf = storedPdf(env, shown, "%PDF"),
                  recentPdf = storedPdf(env, recent, "%PDF");
    // UnusedDays + 1 and UnusedDays - 1 sit on either side of the limit, so old is pruned and
    // recent is kept.
    age(DocumentConverter::cacheEntry(old) + "/version", DocumentConverter::UnusedDays + 1);
    age(DocumentConverter::cacheEntry(shown) + "/version", DocumentConverter::UnusedDays + 1);
    age(DocumentConverter::cacheEntry(recent) + "/version", DocumentConverter::UnusedDays - 1);
    // Asking for the PDF counts as showing it, which refreshes the aged entry so pruning spares
    // it.
    EXPECT_EQ(DocumentConverter::cachedPdf(shown), shownPdf);
    // What a conversion cut short by a crash left: a day old is long past any time limit.
    env.writeFile(cache + "/conversions/AbC123/tmp/lu1.tmp/x", "x");
    env.writeFile(cache + "/conversions/XyZ789/tmp/lu2.tmp/x", "x");
    const qint64 twoDaysAgo = QDateTime::currentDateTime().addDays(-2).toSecsSinceEpoch();
    // The directory's time is set after its files are written, since writing them would update it
    // again. XyZ789 keeps the current time, so only AbC123 counts as left over.
    const struct utimbuf times{twoDaysAgo, twoDaysAgo};
    ASSERT_EQ(::utime(QFile::encodeName(cache + "/conversions/AbC123").constData(), &times), 0);

    DocumentConverter::pruneCache();
    EXPECT_FALSE(QFileInfo::exists(DocumentConverter::cacheEntry(old)));
    EXPECT_EQ(DocumentConverter::cachedPdf(shown), shownPdf);
    EXPECT_EQ(DocumentConverter::cachedPdf(recent), recentPdf);
    EXPECT_FALSE(QFileInfo::exists(cache + "/conversions/AbC123"));
    EXPECT_TRUE(QFileInfo::exists(cache + "/conversions/XyZ789"));
    qunsetenv("XDG_CACHE_HOME");
}

TEST(DocumentConverter, LibreOfficeReadsEachKindWithItsOwnFilterInAProfileOfTheConversion)
{
    TestEnvironment env;
    const QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
    // The extension chooses the filter even when the content does not fit it, as with random bytes
    // in a.docx. Only fragments like ".do" fall back to the content, and an unrecognised file gets
    // an empty filter.
    const std::pair<QString, QString> cases[] = {
        {env.writeFile("a.docx", "random bytes"), "MS Word 2007 XML"},
        {env.writeFile("a.DOC", ""), "MS Word 97"},
        {env.writeFile("a.wmf", ""), "WMF - MS Windows Metafile"},
        {env.writeFile("a.Emf", ""), "EMF - MS Windows Metafile"},
        {env.writeFile("b.do", ole), "MS Word 97"},
        {env.writeFile("c.do", "just some words"), ""},
    };
    for (const auto &[source, filter] : cases)
        EXPECT_EQ(DocumentConverter::inputFilter(source), filter) << source.toStdString();

    const QString source = env.writeFile("docs/My Notes.docx", "x");
    // The profile folder goes in as a file URL, with the space and é percent-encoded as UTF-8. The
    // source path comes last, passed as given with its space.
    EXPECT_EQ(DocumentConverter::conversionArguments(source, "/out", "/cache/conversions/Ab1 é/profile"),
              QStringList({"--headless", "-env:UserInstallation=file:///cache/conversions/Ab1%20%C3%A9/profile",
                           "--infilter=MS Word 2007 XML", "--convert-to", "pdf", "--outdir", "/out", source}));
}

// A search hit's line: its page, the hit with a few words before it (so it stays in sight in a
// narrow pane) and more after, cut at word boundaries, on one line.
TEST(PdfTextSearch, AHitLineShowsTheHitWithSomeWordsAround)
{
    // Each case gives the page text, the hit to look for and the line expected.
    const struct {
        const char *text;
        const char *hit;
        const char *line;
    } cases[] = {
        {"register at the start", "register", "Page 7: register at the start"},
        {"the value is kept in the register now", "register", "Page 7: \u2026kept in the register now"},
        {"first line\r\nregister\r\nnext", "register", "Page 7: first line register next"},
        {"abcdefghijklmnopqrstregister", "register", "Page 7: \u2026register"},
        {"one register and then some more words that go on beyond the limit", "register",
         "Page 7: one register and then some more words that go on\u2026"},
        {"two\u23CEwords", "WORDS", "Page 7: two words"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The hit is found ignoring case, so "WORDS" matches "words" and the line keeps the text's
        // own spelling.
        const int start = int(text.indexOf(QString::fromUtf8(c.hit), 0, Qt::CaseInsensitive));
        // The page is passed zero-based: 6 shows as "Page 7". When the text before the hit has no
        // word boundary close enough, as in "abcdefghijklmnopqrst", all of it is dropped behind an
        // ellipsis.
        EXPECT_EQ(PdfTextSearch::HitLine(6, text, start, int(strlen(c.hit))).toStdString(), c.line) << c.text;
    }
}
