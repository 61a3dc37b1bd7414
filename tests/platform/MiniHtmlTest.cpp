// Mini-HTML lines as rich text: the colours and bold of the build road's lines, the broken
// tags they carry, and text that must stay text.
#include "MiniHtml.h"

#include <QTextDocument>

#include <gtest/gtest.h>

// Colour names carry the platform's 'cl' prefix and match in any case, as 'clblack' shows; an
// unknown name gives an invalid QColor.
TEST(MiniHtml, KnowsThePlatformColoursInAnyCase)
{
    EXPECT_EQ(MiniHtml::colorByName("clNavy"), QColor(0, 0, 128));
    EXPECT_EQ(MiniHtml::colorByName("clGreen"), QColor(0, 128, 0));
    EXPECT_EQ(MiniHtml::colorByName("clRed"), QColor(255, 0, 0));
    EXPECT_EQ(MiniHtml::colorByName("clblack"), QColor(0, 0, 0));
    EXPECT_FALSE(MiniHtml::colorByName("clNoSuch").isValid());
}

TEST(MiniHtml, ShowsColoursAndBoldOfEachRun)
{
    // Each run becomes a span with its colour and weight, and text outside any font tag gets an
    // empty style. A tag left open at the end is dropped with everything after its '<'. Entities
    // already in the text pass through unchanged, while a literal quote becomes &quot;.
    const std::pair<QString, QString> cases[] = {
        {R"(<FONT Color="clNavy">Saving <FONT Color="clBlack"><b>"/t/p.bas"<b/>)",
         R"(<span style="color:#000080;">Saving </span><span style="color:#000000;font-weight:bold;">&quot;/t/p.bas&quot;</span>)"},
        {R"(<FONT Color="clRed"><b>Compilation Failed</b><FONT Color="clblack")",
         R"(<span style="color:#ff0000;font-weight:bold;">Compilation Failed</span>)"},
        {R"(<font color=clGreen>ok</font> plain)",
         R"(<span style="color:#008000;">ok</span><span style=""> plain</span>)"},
        {"a &lt; b &amp; &quot;c&quot;", R"(<span style="">a &lt; b &amp; &quot;c&quot;</span>)"},
        {"<i>slanted</i>", R"(<span style="font-style:italic;">slanted</span>)"},
        {"unclosed <b", R"(<span style="">unclosed </span>)"},
        {"", ""},
    };
    for (const auto &[mini, rich] : cases)
        EXPECT_EQ(MiniHtml::toRichText(mini).toStdString(), rich.toStdString());
}

// Rich text folds runs of blanks into one; the lists keep them, as the success lines' indent.
TEST(MiniHtml, BlanksAreKeptAsWritten)
{
    const std::pair<QString, QString> cases[] = {
        {R"(<FONT Color="clNavy">    120 Program Words used from a possible 32768)",
         "    120 Program Words used from a possible 32768"},
        {"<b>two</b>  blanks,  twice", "two  blanks,  twice"},
        {"<b>end </b> start", "end  start"},
        {"one blank stays one", "one blank stays one"},
    };
    // Read back through QTextDocument, where runs of blanks would collapse if the spans did not
    // keep them.
    for (const auto &[mini, shown] : cases) {
        QTextDocument doc;
        doc.setHtml(MiniHtml::toRichText(mini));
        EXPECT_EQ(doc.toPlainText().toStdString(), shown.toStdString()) << mini.toStdString();
    }
}

TEST(MiniHtml, PlainTextIsWhatTheUserReads)
{
    // plainText drops all markup, closed and broken tags alike, and decodes entities into the
    // characters they stand for.
    EXPECT_EQ(MiniHtml::plainText(R"(<FONT Color="clNavy">Programming<FONT Color="clBlack"><b> p.hex</b> using <b>X</b> Programmer)"),
              "Programming p.hex using X Programmer");
    EXPECT_EQ(MiniHtml::plainText(R"(<FONT Color="clRed"><b>Compilation Failed</b><FONT Color="clblack")"),
              "Compilation Failed");
    EXPECT_EQ(MiniHtml::plainText("Cannot find /t/a&amp;b&lt;1&gt;.hex").toStdString(), "Cannot find /t/a&b<1>.hex");
    QTextDocument doc;
    // A bare '<' inside the text starts a tag, so everything after it is dropped and only 'if a '
    // shows.
    doc.setHtml(MiniHtml::toRichText(R"(<FONT Color="clNavy">if a < b & c<b/>)"));
    EXPECT_EQ(doc.toPlainText().toStdString(), "if a ");
}
