#include "pages/DocumentPage.h"
#include "pages/DocumentConverter.h"
#include "pages/PdfTextSearch.h"
#include "TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(DocSupported, TheExtensionOccursInTheListIgnoringCase)
{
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
    const QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.PNG", png)), TDocumentKind::Picture);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.tif", "II*\0")), TDocumentKind::Picture);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.jpe", "")), TDocumentKind::Picture);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.Docx", "")), TDocumentKind::Converted);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("a.emf", "")), TDocumentKind::Converted);
    // Fragments of the supported extensions are told apart by what the file holds.
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("b.p", png)), TDocumentKind::Picture);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("b.do", ole)), TDocumentKind::Converted);
    EXPECT_EQ(DocumentPage::DocumentKind(env.writeFile("c.do", "just some words")), TDocumentKind::Unknown);
}

TEST(DocumentConverter, OneCachedPdfPerFileVersionNamedAsLibreOfficeNamesIt)
{
    TestEnvironment env;
    qputenv("XDG_CACHE_HOME", (env.root() + "/cache").toUtf8());
    const QString source = env.writeFile("docs/My.Notes.docx", "first");
    const QString pdf = DocumentConverter::cachedPdf(source);
    EXPECT_TRUE(pdf.startsWith(env.root() + "/cache/TavrinStudio/documents/"));
    EXPECT_EQ(QFileInfo(pdf).fileName(), "My.Notes.pdf");
    EXPECT_EQ(DocumentConverter::cachedPdf(source), pdf);
    // Another file of the same name, or the same file changed, converts afresh.
    EXPECT_NE(DocumentConverter::cachedPdf(env.writeFile("other/My.Notes.docx", "first")), pdf);
    env.writeFile("docs/My.Notes.docx", "changed text");
    EXPECT_NE(DocumentConverter::cachedPdf(source), pdf);

    const QStringList args = DocumentConverter::conversionArguments(source, "/out");
    EXPECT_EQ(args, QStringList({"--headless", "-env:UserInstallation=file://" + env.root() +
                                                   "/cache/TavrinStudio/libreoffice-profile",
                                 "--convert-to", "pdf", "--outdir", "/out", source}));
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(DocumentConverter::cacheFolder(), env.home() + "/.cache/TavrinStudio");
}

// A search hit's line: its page, the hit with a few words before it (so it stays in sight in a
// narrow pane) and more after, cut at word boundaries, on one line.
TEST(PdfTextSearch, AHitLineShowsTheHitWithSomeWordsAround)
{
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
        const int start = int(text.indexOf(QString::fromUtf8(c.hit), 0, Qt::CaseInsensitive));
        EXPECT_EQ(PdfTextSearch::HitLine(6, text, start, int(strlen(c.hit))).toStdString(), c.line) << c.text;
    }
}
