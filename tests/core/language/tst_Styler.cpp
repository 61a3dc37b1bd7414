// The BASIC styler on a real editor: colours, folds, completion and parameter hints.
#include "language/BasicLexer.h"
#include "TestEnvironment.h"
#include "TextFile.h"
#include "language/Styler.h"

#include <QDir>

#include <Qsci/qsciscintilla.h>
#include <QtTest>

#include <functional>
#include <memory>

using Sci = QsciScintillaBase;

// Runs the BASIC lexer in a real QsciScintilla editor fed by one Styler. init builds a fresh
// styler, editor and lexer before every test slot, and cleanup destroys them. So word lists and
// colours set in one test never reach the next.
class tst_Styler : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void matchesTheExpectedStylesAndFolds();
    void matchesTheExpectedFolds();
    void coloursABasicSource_data();
    void coloursABasicSource();
    void foldsEveryRegionKind_data();
    void foldsEveryRegionKind();
    void nestsFoldsAndIgnoresSingleLineIf();
    void restylesFromTheLineBeforeAnEdit();
    void pageListsRecolourEveryEditor();
    void aTypedNameRecoloursOnlyTheLinesHoldingIt();
    void takesColoursFromTheStyler();
    void completesInTheFormatCase_data();
    void completesInTheFormatCase();
    void showsParameterHints();

private:
    int position(const QString &marker) const;
    // SCI_GETSTYLEAT takes a byte position, so callers pass UTF-8 offsets such as those position()
    // computes.
    int styleAt(int pos) const { return int(editor->SendScintilla(Sci::SCI_GETSTYLEAT, long(pos))); }
    int foldLevel(int line) const { return int(editor->SendScintilla(Sci::SCI_GETFOLDLEVEL, long(line))); }
    QString foldMark(int line) const;
    // A name of `length` characters: `start`, then letters and digits.
    static QString longName(int length, const QString &start = "wValue")
    {
        // Example: longName(8) starts with wValue (6 characters). i=6 adds the digit 6, because 6
        // % 3 is 0, and i=7 adds 'a' + 7, which is h, giving wValue6h. left() trims when start is
        // longer than length.
        QString name = start;
        for (int i = int(name.size()); i < length; ++i)
            name += QChar(i % 3 ? 'a' + i % 26 : '0' + i % 10);
        return name.left(length);
    }
    void matchGoldenFiles(const QString &fixtureFolder, const QString &suffix,
                          const std::function<QString(int, const QString &)> &describe);
    // Styles what is not yet styled, as drawing does (colourising from 0 would restyle all).
    static void colourise(QsciScintilla *ed, long to = -1)
    {
        // SCI_GETENDSTYLED is where earlier styling stopped, so only the stretch from there to
        // `to` is styled, with -1 meaning the end. The restyle tests rely on text styled before
        // keeping its marks.
        ed->SendScintilla(Sci::SCI_COLOURISE, ed->SendScintilla(Sci::SCI_GETENDSTYLED), to);
    }
    void colourise(long to = -1) const { colourise(editor.get(), to); }

    // styler is declared before editor, so members are destroyed editor first. The lexer, made
    // with the editor as its parent, then goes before the Styler it refers to.
    std::unique_ptr<Styler> styler;
    std::unique_ptr<QsciScintilla> editor;
    // Created with the editor as parent and never deleted here.
    BasicLexer *lexer = nullptr;
};

void tst_Styler::init()
{
    HighlightStyle colours;
    // Only three record items get colours. SFR's 0x0000FF is later read back as red, because the
    // settings keep colours as 0x00BBGGRR.
    colours.SFR = {0x0000FF, clNone, fsBold};
    colours.Comment = {0x008000, clNone, fsItalic};
    colours.SFRBitName = {0x800000, clNone, {}};
    // Default preferences: completesInTheFormatCase changes the rule afterwards through
    // SetAutoformat.
    styler = std::make_unique<Styler>(colours, EditorPreferences{}, TestEnvironment::fixtures() + "/database.mcd");
    // These page lists serve every test. The colouring rows for 18F452, PORTB, TRISB, RB0 and LED
    // depend on them.
    styler->SetWords(hiDeviceName, {"18F452"});
    styler->SetWords(hiSFR, {"PORTB", "TRISB"});
    styler->SetWords(hiSFRBitName, {"RB0"});
    styler->SetWords(hiSymbol, {"LED"});
    editor = std::make_unique<QsciScintilla>();
    lexer = new BasicLexer(*styler, editor.get());
    editor->setLexer(lexer);
    editor->setFolding(QsciScintilla::BoxedTreeFoldStyle);
    editor->resize(600, 400);
    // Shown so the editor counts as in sight. pageListsRecolourEveryEditor contrasts it with a
    // hidden editor that does not follow word changes.
    editor->show();
}

void tst_Styler::cleanup()
{
    // Editor first, so the lexer is removed while the styler it refers to still exists.
    editor.reset();
    styler.reset();
}

int tst_Styler::position(const QString &marker) const
{
    const int at = editor->text().indexOf(marker);
    // QString offsets count UTF-16 characters, but Scintilla positions count UTF-8 bytes. So the
    // text before the marker is re-encoded and its byte size taken: a leading ö is one character
    // but two bytes.
    return int(editor->positionFromLineIndex(0, 0)) + int(editor->text().left(at).toUtf8().size());
}

// Loads every source of a fixture folder into the editor and compares what `describe` says of its
// lines with the file beside it (the source's name + suffix). A mismatch writes that file + ".new"
// to compare and promote.
void tst_Styler::matchGoldenFiles(const QString &fixtureFolder, const QString &suffix,
                                  const std::function<QString(int, const QString &)> &describe)
{
    const QDir folder(TestEnvironment::fixtures() + "/" + fixtureFolder);
    // Sorted by name, so sources are always checked in the same order. An empty folder fails
    // rather than passing with nothing compared.
    const QStringList sources = folder.entryList({"*.bas"}, QDir::Files, QDir::Name);
    QVERIFY(!sources.isEmpty());
    for (const QString &name : sources) {
        const TextLoadResult source = TextFile::load(folder.filePath(name));
        QVERIFY(source.ok);
        // Lines are joined with \n whatever the file's own endings, so editor line n is source
        // line n when describe is called.
        editor->setText(source.lines.join('\n'));
        colourise();
        QString actual;
        for (int line = 0; line < source.lines.size(); ++line)
            actual += describe(line, source.lines[line]);
        const QString expectedPath = folder.filePath(name + suffix);
        const TextLoadResult expected = TextFile::load(expectedPath);
        // A newline is added because every describe result ends in one. A missing expected file
        // counts as a mismatch, so a new fixture writes its first .new file to promote.
        if (!expected.ok || expected.lines.join('\n') + '\n' != actual) {
            QFile out(expectedPath + ".new");
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(actual.toUtf8());
            // QFAIL leaves this helper, so the folder's later sources go unchecked after the first
            // mismatch.
            QFAIL(qPrintable(name + ": differs from " + expectedPath + ", see .new"));
        }
    }
}

// The fold depth of a line, and "+" when it opens a fold.
QString tst_Styler::foldMark(int line) const
{
    const int level = foldLevel(line);
    // Levels carry SC_FOLDLEVELBASE, so subtracting it gives depth 0 at the top. For example,
    // BASE+1 with the header flag prints " 1+".
    return QString("%1%2").arg((level & Sci::SC_FOLDLEVELNUMBERMASK) - Sci::SC_FOLDLEVELBASE, 2)
                          .arg(level & Sci::SC_FOLDLEVELHEADERFLAG ? '+' : ' ');
}

// Each source in the styler fixtures has its expected styles and folds beside it (".styled"):
// per line the fold mark, the text, and below it one letter per character (d default, c
// comment, n number, element style i as 'A' + i).
void tst_Styler::matchesTheExpectedStylesAndFolds()
{
    // Set before loading, so the first colouring already gives these names their identifier,
    // define and bit-name styles.
    styler->SetWords(hiIdentifier, {"wDelay", "Blink", "bIndex", "pTimes", "Init"});
    styler->SetWords(hiPreProcDefine, {"DEBUG"});
    styler->SetWords(hiSFRBitName, {"RB0", "RB1"});
    matchGoldenFiles("styler", ".styled", [this](int line, const QString &text) {
        // One letter per byte, not per character: a multi-byte character prints one letter for
        // each of its UTF-8 bytes.
        const int start = int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, ulong(line)));
        const QByteArray bytes = text.toUtf8();
        QByteArray letters;
        for (int i = 0; i < bytes.size(); ++i) {
            const int style = styleAt(start + i);
            letters += style == scDefault ? 'd' : style == scComment ? 'c' : style == scNumber ? 'n'
                                                : char('A' + style - scElementBase);
        }
        return QString("%1 | %2\n     %3\n").arg(foldMark(line), text, QString::fromLatin1(letters));
    });
}

// Each program in the fold fixtures has its folds beside it (".folded"): per line the fold mark
// and the text. The programs are written to be read: they show every rule of the folds.
void tst_Styler::matchesTheExpectedFolds()
{
    matchGoldenFiles("folds", ".folded", [this](int line, const QString &text) {
        return QString("%1 | %2\n").arg(foldMark(line), text);
    });
}

void tst_Styler::coloursABasicSource_data()
{
    // Each row gives a marker, whose first occurrence in the source below is looked up, and the
    // style expected at its first byte. Extra characters only pick the occurrence: "Inc " skips
    // the Inc inside Include, "RB0)" skips "(RB0)", and ".0" lands on the dot of PORTB.0.
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("style");
    QTest::newRow("device declaration") << "Device" << scElement(hiDeclares);
    QTest::newRow("device name") << "18F452" << scElement(hiDeviceName);
    QTest::newRow("include") << "Include" << scElement(hiImportant);
    QTest::newRow("string") << "\"lcd.inc\"" << scElement(hiString);
    QTest::newRow("line comment") << "' blink" << int(scComment);
    QTest::newRow("block comment, first line") << "(* two" << int(scComment);
    QTest::newRow("block comment, second line") << "lines *)" << int(scComment);
    QTest::newRow("symbol") << "LED =" << scElement(hiSymbol);
    QTest::newRow("register") << "PORTB.0" << scElement(hiSFR);
    QTest::newRow("delimiter") << ".0" << scElement(hiDelimiters);
    QTest::newRow("hex number") << "$FF" << int(scNumber);
    QTest::newRow("decimal number") << "500" << int(scNumber);
    QTest::newRow("keyword") << "DelayMS" << scElement(hiQMXKwd);
    QTest::newRow("keyword typed in lower case") << "toggle" << scElement(hiQMXKwd);
    QTest::newRow("parenthesis") << "(RB0)" << scElement(hiParenthesis);
    QTest::newRow("bit name") << "RB0)" << scElement(hiSFRBitName);
    QTest::newRow("preprocessor") << "$ifdef" << scElement(hiPreProc);
    QTest::newRow("internal variable") << "GEN2H" << scElement(hiInternalVal);
    QTest::newRow("assembler") << "movlw" << scElement(hiASM);
    QTest::newRow("macro") << "Inc " << scElement(hiMacro);
    QTest::newRow("user keyword") << "User1" << scElement(hiUserKw);
    QTest::newRow("added keyword") << "EndSub" << scElement(hiQMXKwd);
    QTest::newRow("plain name") << "counter" << int(scDefault);
    // Declared names of any length, typed in any case; one not declared stays plain.
    QTest::newRow("name of 64 characters") << longName(64) << scElement(hiIdentifier);
    QTest::newRow("name of 65 characters") << longName(65) << scElement(hiIdentifier);
    QTest::newRow("name of 300 characters, in upper case") << longName(300).toUpper() << scElement(hiIdentifier);
    QTest::newRow("undeclared name of 100 characters") << longName(100, "undeclared") << int(scDefault);
}

void tst_Styler::coloursABasicSource()
{
    QFETCH(QString, marker);
    QFETCH(int, style);
    // The list holds the names as generated, so the upper-case copy in the text is found only by
    // matching without regard to case.
    styler->SetWords(hiIdentifier, {longName(64), longName(65), longName(300)});
    editor->setText("Device 18F452\n"
                    "Include \"lcd.inc\" ' blink\n"
                    "(* two\n"
                    "   lines *)\n"
                    "Symbol LED = PORTB.0\n"
                    "TRISB = $FF : DelayMS 500 : toggle (RB0)\n"
                    "$ifdef DEBUG\n"
                    "GEN2H = counter\n"
                    "$endif\n"
                    "Asm\n movlw 1\nEndAsm\n"
                    "Inc counter : User1\n"
                    "Sub Init\nEndSub\n" +
                    longName(64) + " = " + longName(65) + " + " + longName(300).toUpper() + " + " +
                    longName(100, "undeclared") + "\n");
    colourise();
    const int at = position(marker);
    // The marker is printed so a failing row names what was looked for.
    QVERIFY2(at >= 0, qPrintable(marker));
    QCOMPARE(styleAt(at), style);
}

void tst_Styler::foldsEveryRegionKind_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    for (const FoldRegion &region : Styler::FoldRegions()) {
        // One row per region kind, named by its start word. An If opens a block only with a full
        // condition and Then, so it gets one; other starts take a single argument x.
        const QString start = region.Start == "if" ? "If x = 1 Then" : region.Start + " x";
        QTest::newRow(qPrintable(region.Start)) << start << region.End;
    }
}

void tst_Styler::foldsEveryRegionKind()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    editor->setText("x = 1\n" + start + "\n  y = 2\n  y = 3\n" + end + "\nz = 4\n");
    colourise();
    QVERIFY(foldLevel(1) & Sci::SC_FOLDLEVELHEADERFLAG);
    QVERIFY(!(foldLevel(0) & Sci::SC_FOLDLEVELHEADERFLAG));
    QCOMPARE(int(editor->SendScintilla(Sci::SCI_GETLASTCHILD, 1UL, -1L)), 4);
    QCOMPARE(foldLevel(5) & Sci::SC_FOLDLEVELNUMBERMASK, int(Sci::SC_FOLDLEVELBASE));
    // Contracting must hide the body and the end line, but not the line after.
    editor->SendScintilla(Sci::SCI_FOLDLINE, 1UL, long(Sci::SC_FOLDACTION_CONTRACT));
    QVERIFY(!editor->SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));
    QVERIFY(!editor->SendScintilla(Sci::SCI_GETLINEVISIBLE, 4UL));
    QVERIFY(editor->SendScintilla(Sci::SCI_GETLINEVISIBLE, 5UL));
}

void tst_Styler::nestsFoldsAndIgnoresSingleLineIf()
{
    editor->setText("Proc Main()\n"              // 0
                    "  For i = 0 To 9\n"        // 1
                    "    If i = 3 Then High PORTB.0\n"  // 2: one-line If
                    "    If i = 4 Then\n"       // 3
                    "      Low PORTB.0\n"       // 4
                    "    EndIf\n"               // 5
                    "  Next\n"                  // 6
                    "EndProc\n"                 // 7
                    "' EndProc\n");             // 8
    colourise();
    auto header = [this](int line) { return bool(foldLevel(line) & Sci::SC_FOLDLEVELHEADERFLAG); };
    QVERIFY(header(0));
    QVERIFY(header(1));
    QVERIFY(!header(2));
    QVERIFY(header(3));
    QCOMPARE(int(editor->SendScintilla(Sci::SCI_GETLASTCHILD, 0UL, -1L)), 7);
    QCOMPARE(int(editor->SendScintilla(Sci::SCI_GETLASTCHILD, 1UL, -1L)), 6);
    QCOMPARE(int(editor->SendScintilla(Sci::SCI_GETLASTCHILD, 3UL, -1L)), 5);
    // The commented EndProc after the real one must not change the level, so the last line stays
    // at the base.
    QCOMPARE(foldLevel(8) & Sci::SC_FOLDLEVELNUMBERMASK, int(Sci::SC_FOLDLEVELBASE));
}

void tst_Styler::restylesFromTheLineBeforeAnEdit()
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += "High PORTB.0 : DelayMS 10\n";
    editor->setText(text);
    colourise();
    // Mark lines with a style the lexer never gives: only what is styled again loses it.
    const int length = int(editor->SendScintilla(Sci::SCI_GETLENGTH));
    const auto lineStart = [this](int line) { return int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, ulong(line))); };
    QByteArray styles(length, 0);
    for (int i = 0; i < length; ++i)
        styles[i] = char(styleAt(i));
    for (int line : {0, 998, 999})
        styles.replace(lineStart(line), 4, QByteArray(4, 25));
    // Writing the marked styles back leaves the whole text styled, so the next colourise starts
    // only where the edit invalidates it.
    editor->SendScintilla(Sci::SCI_STARTSTYLING, 0UL, 0x1fL);
    editor->SendScintilla(Sci::SCI_SETSTYLINGEX, ulong(length), styles.constData());
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETENDSTYLED), long(length));

    editor->insertAt("(* ", 1000, 0);
    const long line1500 = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1500UL);
    colourise(line1500);
    QCOMPARE(styleAt(0), 25);
    QCOMPARE(styleAt(lineStart(998)), 25);
    QCOMPARE(styleAt(lineStart(999)), scElement(hiQMXKwd));   // the line before the edit
    QCOMPARE(styleAt(int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1200UL))), int(scComment));
    // Styling stops where it was asked to; the rest waits until it is shown.
    QVERIFY(editor->SendScintilla(Sci::SCI_GETENDSTYLED) <= editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1501UL));

    editor->insertAt("*) ", 1300, 0);
    colourise();
    QCOMPARE(styleAt(int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1301UL))), scElement(hiQMXKwd));
    QCOMPARE(styleAt(int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1999UL))), scElement(hiQMXKwd));
}

// Every editor takes the new words: one in sight at once, one out of sight (a page behind the
// one shown) when it comes into sight; while out of sight it does not follow them at all.
void tst_Styler::pageListsRecolourEveryEditor()
{
    // A second editor on the same styler. It is local, so it is destroyed at the end of the test,
    // before cleanup resets the styler its lexer uses.
    QsciScintilla behind;
    auto *behindLexer = new BasicLexer(*styler, &behind);
    behind.setLexer(behindLexer);
    const QString text = "ADCON1 = 7 : MyProc\n";
    editor->setText(text);
    behind.setText(text);
    behind.show();
    colourise();
    colourise(&behind);
    QCOMPARE(styleAt(0), int(scDefault));
    // Styled once while shown, then hidden, so later word changes find it out of sight.
    behind.hide();

    QSignalSpy restyled(styler.get(), &Styler::wordsChanged);
    styler->SetWords(hiSFR, {"ADCON1"});
    styler->SetWords(hiIdentifier, {"MyProc"});
    QCOMPARE(restyled.size(), 2);
    colourise();
    QCOMPARE(styleAt(0), scElement(hiSFR));
    QCOMPARE(int(behind.SendScintilla(Sci::SCI_GETENDSTYLED)), int(text.size()));  // untouched

    behind.show();
    colourise(&behind);
    QCOMPARE(int(behind.SendScintilla(Sci::SCI_GETSTYLEAT, 0UL)), scElement(hiSFR));
    // 13 is the first byte of MyProc, after "ADCON1 = 7 : ".
    QCOMPARE(int(behind.SendScintilla(Sci::SCI_GETSTYLEAT, 13UL)), scElement(hiIdentifier));
}

// A declaration typed far down a long source colours the name's uses above it at once, by
// styling again the lines that hold the name only: the text stays styled to where it was.
void tst_Styler::aTypedNameRecoloursOnlyTheLinesHoldingIt()
{
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << (i == 5 || i == 2990 ? "    wCount = wCount + 1" : "    DelayMS 100");
    editor->setText(lines.join('\n'));
    colourise();
    const long end = editor->SendScintilla(Sci::SCI_GETLENGTH);
    // +4 skips the four leading spaces to the first letter of wCount.
    const int use = int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 5UL)) + 4;
    const int lateUse = int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 2990UL)) + 4;
    QCOMPARE(styleAt(use), int(scDefault));

    styler->SetWords(hiIdentifier, {"wCount"});
    // No colourise call in between: SetWords itself restyles the lines holding the name. The end
    // of styling staying at the length shows the rest was left as it was.
    QCOMPARE(styleAt(use), scElement(hiIdentifier));
    QCOMPARE(styleAt(lateUse), scElement(hiIdentifier));
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETENDSTYLED), end);
    // wCoun is a different word, so wCount loses the identifier style again.
    styler->SetWords(hiIdentifier, {"wCoun"});
    QCOMPARE(styleAt(use), int(scDefault));
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETENDSTYLED), end);
}

void tst_Styler::takesColoursFromTheStyler()
{
    // init gave SFR 0x0000FF, which the lexer reads as pure red: the value is taken as 0x00BBGGRR.
    QCOMPARE(lexer->color(scElement(hiSFR)), QColor(255, 0, 0));
    QVERIFY(lexer->font(scElement(hiSFR)).bold());
    QCOMPARE(lexer->color(scComment), QColor(0, 128, 0));
    QVERIFY(lexer->font(scComment).italic());
    QCOMPARE(lexer->description(scElement(hiSFRBitName)), QString("SFRBitName"));

    // The new font replaces the style flags rather than adding to them, so init's bold is gone.
    styler->UpdateHighlighter({0x00FF00, 0xFF0000, fsUnderline}, hiSFR);
    QCOMPARE(lexer->color(scElement(hiSFR)), QColor(0, 255, 0));
    QCOMPARE(lexer->paper(scElement(hiSFR)), QColor(0, 0, 255));
    QVERIFY(lexer->font(scElement(hiSFR)).underline());
    QVERIFY(!lexer->font(scElement(hiSFR)).bold());
    // What the editor draws with (Scintilla keeps colours as 0x00BBGGRR, as the settings do).
    auto fore = [this](int style) { return int(editor->SendScintilla(Sci::SCI_STYLEGETFORE, ulong(style))); };
    auto back = [this](int style) { return int(editor->SendScintilla(Sci::SCI_STYLEGETBACK, ulong(style))); };
    QCOMPARE(fore(scElement(hiSFR)), 0x00FF00);
    QCOMPARE(back(scElement(hiSFR)), 0xFF0000);
    // The page colour reaches every style with no background of its own, such as SFRBitName with
    // clNone from init, and the default style. SFR keeps its own blue.
    styler->SetPageColour(0xE0FFFF);
    QCOMPARE(back(scElement(hiSFRBitName)), 0xE0FFFF);   // no background of its own
    QCOMPARE(back(scElement(hiSFR)), 0xFF0000);
    QCOMPARE(back(scDefault), 0xE0FFFF);
}

void tst_Styler::completesInTheFormatCase_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("database") << int(fmDatabase) << "hsero" << "HSerOut";
    QTest::newRow("upper") << int(fmUpper) << "hsero" << "HSEROUT";
    QTest::newRow("lower") << int(fmLower) << "HSERO" << "hserout";
    QTest::newRow("none") << int(fmNone) << "hSerO" << "hSerOut";
    // TRISB comes from the hiSFR list set in init, not from the database.
    QTest::newRow("register, database") << int(fmDatabase) << "tri" << "TRISB";
}

void tst_Styler::completesInTheFormatCase()
{
    QFETCH(int, format);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    // Changes the rule on the existing styler, so the lexer sees it without being rebuilt.
    styler->SetAutoformat(tFormat(format));
    // The typed text goes on a fresh second line, so completion starts from the beginning of a
    // word.
    editor->setText("x = 1\n");
    editor->setCursorPosition(1, 0);
    QTest::keyClicks(editor.get(), typed);
    QVERIFY(lexer->ShowCompletionList());
    QVERIFY(editor->isListActive());
    // ShowCompletionList reports whether a list opened; SCI_AUTOCCOMPLETE then inserts its
    // selected entry.
    editor->SendScintilla(Sci::SCI_AUTOCCOMPLETE);
    QCOMPARE(editor->text(1), result);
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    // The cursor must land right after the completed word, whose length can differ from what was
    // typed.
    QCOMPARE(index, int(result.size()));

    // No entry starts with zzq, so no list opens and the call returns false.
    editor->setText("zzq");
    editor->setCursorPosition(0, 3);
    QVERIFY(!lexer->ShowCompletionList());
}

void tst_Styler::showsParameterHints()
{
    auto tipActive = [this] { return bool(editor->SendScintilla(Sci::SCI_CALLTIPACTIVE)); };
    // A tip opens after a keyword and a space, and closes once the parentheses are typed. No tip
    // opens inside a comment, after a name with no hint, or once SetParameterHints(false) is
    // called.
    editor->setText("");
    QTest::keyClicks(editor.get(), "DelayMS ");
    QVERIFY(tipActive());
    QTest::keyClicks(editor.get(), "(5)");
    QVERIFY(!tipActive());

    editor->setText("");
    QTest::keyClicks(editor.get(), "' DelayMS ");
    QVERIFY(!tipActive());
    // Return ends the comment line, so the next words are code again.
    QTest::keyClick(editor.get(), Qt::Key_Return);
    QTest::keyClicks(editor.get(), "counter ");
    QVERIFY(!tipActive());

    lexer->SetParameterHints(false);
    QTest::keyClick(editor.get(), Qt::Key_Return);
    QTest::keyClicks(editor.get(), "DelayMS ");
    QVERIFY(!tipActive());
}

QTEST_MAIN(tst_Styler)
#include "tst_Styler.moc"
