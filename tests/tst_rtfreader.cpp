// The RTF reader: the formatting the help text uses, the escapes, and input of
// any shape read to its end without a crash or a hang.

#include "rtfreader.h"
#include "setupsupporter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// The character format in effect at the first occurrence of `text` in `doc`.
QTextCharFormat FormatOf(const QTextDocument &doc, const QString &text)
{
    // doc.find returns a null cursor when the text is absent, and FormatOf then returns a default
    // format whose isValid() is false.
    const QTextCursor found = doc.find(text);
    if (found.isNull())
        return {};
    QTextCursor inside(found);
    // charFormat gives the format of the character before the cursor. Moving to one past the match
    // start picks the match's first character: for a match at 0, position 1 gives the format of
    // character 0.
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat();
}

// Reads rtf into a fresh document and returns its plain text, in which paragraphs are separated by
// '\n'.
QString Plain(const QByteArray &rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, doc);
    return doc.toPlainText();
}

} // namespace

// Each test reads RTF bytes into a QTextDocument with ReadRtf, then checks the plain text or the
// character formats at chosen words.
class TestRtfReader : public QObject
{
    Q_OBJECT
private slots:
    void helpTextShowsTitleCirclesAndSizes();
    void helpTextHasNoMarkupLeft();
    void escapesAndSymbols_data();
    void escapesAndSymbols();
    void skippedDestinations_data();
    void skippedDestinations();
    void groupsRestoreFormatting();
    void malformedInputIsReadToTheEnd_data();
    void malformedInputIsReadToTheEnd();
    void readingReplacesTheOldContent();
};

void TestRtfReader::helpTextShowsTitleCirclesAndSizes()
{
    // HelpText returns the RTF as a QString, while ReadRtf takes bytes, hence the toLatin1 below.
    const QString text = TSetupSupporter::HelpText(QStringLiteral("Norvale"),
                                                   QStringLiteral("GRD-KTX"), true, true, true);
    QTextDocument doc;
    ReadRtf(text.toLatin1(), doc);

    const QTextCharFormat title =
        FormatOf(doc, QStringLiteral("Norvale GRD-KTX Series Settings Program"));
    // An invalid format would mean the title text was not found at all.
    QVERIFY(title.isValid());
    QCOMPARE(title.fontWeight(), int(QFont::Bold));
    QCOMPARE(title.fontPointSize(), 16.0);
    QCOMPARE(title.foreground().color(), QColor(0x40, 0x40, 0x40));
    QCOMPARE(title.fontFamilies().toStringList(), QStringList{QStringLiteral("Verdana")});

    const QTextCharFormat body = FormatOf(doc, QStringLiteral("This program will help"));
    QCOMPARE(body.fontWeight(), int(QFont::Normal));
    QCOMPARE(body.fontPointSize(), 12.0);
    QCOMPARE(body.foreground().color(), QColor(0x40, 0x40, 0x40));

    struct TCircle
    {
        const char *Words;
        QColor Color;
    };
    // Each coloured phrase paired with the foreground colour it must carry.
    const TCircle circles[] = {{"Yellow circles", QColor(0xFF, 0xFF, 0x40)},
                               {"Blue circles", QColor(0x40, 0x40, 0xFF)},
                               {"Red circles", QColor(0xFF, 0x40, 0x40)}};
    for (const TCircle &circle : circles) {
        const QTextCharFormat format = FormatOf(doc, QString::fromLatin1(circle.Words));
        QVERIFY2(format.isValid(), circle.Words);
        QCOMPARE(format.foreground().color(), circle.Color);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.fontPointSize(), 12.0);
    }
    // After each coloured group the text goes on in the body's colour, not bold.
    const QTextCharFormat after =
        FormatOf(doc, QStringLiteral("provide information on configuring"));
    QCOMPARE(after.foreground().color(), QColor(0x40, 0x40, 0x40));
    QCOMPARE(after.fontWeight(), int(QFont::Normal));

    // The word "features," must carry the same blue as the blue circles.
    QCOMPARE(FormatOf(doc, QStringLiteral("features,")).foreground().color(),
             QColor(0x40, 0x40, 0xFF));
    const QTextCharFormat note = FormatOf(doc, QStringLiteral("Note:"));
    QCOMPARE(note.fontPointSize(), 16.0);
    QCOMPARE(note.fontWeight(), int(QFont::Bold));
}

void TestRtfReader::helpTextHasNoMarkupLeft()
{
    const QString text = TSetupSupporter::HelpText(QStringLiteral("Norvale"),
                                                   QStringLiteral("GRD-KTX"), true, true, true);
    QTextDocument doc;
    ReadRtf(text.toLatin1(), doc);
    const QString plain = doc.toPlainText();
    // No backslash, brace or font-table name may survive, so every control word, group and table
    // was consumed rather than shown.
    QVERIFY2(!plain.contains(QChar('\\')) && !plain.contains(QChar('{')) &&
                 !plain.contains(QChar('}')) && !plain.contains(QStringLiteral("Verdana")),
             qPrintable(plain));
    // Title, empty line, then the first paragraph.
    QCOMPARE(doc.findBlockByNumber(0).text(),
             QStringLiteral("Norvale GRD-KTX Series Settings Program"));
    // An empty block between the title and the first paragraph, meaning two paragraph breaks
    // follow the title.
    QCOMPARE(doc.findBlockByNumber(1).text(), QString());
    QVERIFY(doc.findBlockByNumber(2).text().startsWith(QStringLiteral("This program will help")));
    QVERIFY(plain.contains(QStringLiteral("option group \u2014 the configuration")));
    QVERIFY(plain.contains(QStringLiteral("click \"Display GRD-KTX Cards Installed\" under")));
}

void TestRtfReader::escapesAndSymbols_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("plain");
    // Backslash, open brace and close brace, when escaped, become literal characters.
    QTest::newRow("control symbols")
        << QByteArray(R"({\rtf1 a\\b\{c\}d})") << QStringLiteral("a\\b{c}d");
    // \' bytes decode as Windows-1252: 0x80 is the euro sign, 0xE9 is é, and 0x93/0x94 are curly
    // quotes. The space after \'80 stays, since a hex escape takes no delimiter.
    QTest::newRow("cp1252 hex") << QByteArray(R"({\rtf1 \'80 \'e9\'93q\'94})")
                                << QStringLiteral("\u20AC \u00E9\u201Cq\u201D");
    QTest::newRow("unicode skips one fallback")
        << QByteArray(R"({\rtf1 \u8364?x})") << QStringLiteral("\u20ACx");
    QTest::newRow("negative unicode")
        << QByteArray(R"({\rtf1 \u-4064?})") << QStringLiteral("\uF020");
    QTest::newRow("uc2 skips two, hex counts as one")
        << QByteArray(R"({\rtf1\uc2 \u233\'65\'3fz})") << QStringLiteral("\u00E9z");
    QTest::newRow("uc0 skips nothing")
        << QByteArray(R"({\rtf1\uc0 \u233 e})") << QStringLiteral("\u00E9e");
    QTest::newRow("uc is scoped to its group")
        << QByteArray(R"({\rtf1{\uc3 \u233 abcX}\u233 bY})") << QStringLiteral("\u00E9X\u00E9Y");
    // The first space after \emdash is its delimiter; the second is text, giving "a— b".
    QTest::newRow("emdash and space rule")
        << QByteArray(R"({\rtf1 a\emdash  b})") << QStringLiteral("a\u2014 b");
    // CR and LF in the source are not text; only \par breaks the paragraph.
    QTest::newRow("par makes paragraphs")
        << QByteArray("{\\rtf1 one\\par\r\ntwo}") << QStringLiteral("one\ntwo");
    // Unknown control words are dropped together with their numeric parameter (even a negative
    // one) and their delimiter space.
    QTest::newRow("unknown words ignored")
        << QByteArray(R"({\rtf1\frobnicate12 x\zz-3 y})") << QStringLiteral("xy");
}

void TestRtfReader::escapesAndSymbols()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, plain);
    QCOMPARE(Plain(rtf), plain);
}

void TestRtfReader::skippedDestinations_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("plain");
    // A group starting with \* is an optional destination; when it is not understood, the whole
    // group up to its matching brace is skipped.
    QTest::newRow("optional destination")
        << QByteArray(R"({\rtf1 a{\*\generator Foo 1.0;}b})") << QStringLiteral("ab");
    // Groups nested inside a skipped destination are skipped with it, including their text.
    QTest::newRow("unknown optional with groups")
        << QByteArray(R"({\rtf1 a{\*\xyz {\b hidden}{more}}b})") << QStringLiteral("ab");
    QTest::newRow("stylesheet") << QByteArray(R"({\rtf1{\stylesheet{\s0 Normal;}}x})")
                                << QStringLiteral("x");
    QTest::newRow("info") << QByteArray(R"({\rtf1{\info{\title T}{\author A}}x})")
                          << QStringLiteral("x");
    // \bin3 takes the three raw bytes after its delimiter, so the braces and backslash among them
    // do not count as structure. The next } closes the group and c is shown.
    QTest::newRow("bin data skipped")
        << QByteArray("{\\rtf1 a{\\bin3 }{\\}c}") << QStringLiteral("ac");
    // Font and colour tables are consumed as tables, and their names and numbers never appear as
    // text.
    QTest::newRow("font and colour tables")
        << QByteArray(
               R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red1\green2\blue3;}x})")
        << QStringLiteral("x");
}

void TestRtfReader::skippedDestinations()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, plain);
    QCOMPARE(Plain(rtf), plain);
}

void TestRtfReader::groupsRestoreFormatting()
{
    QTextDocument doc;
    // \fs is in half points: \fs20 gives 10 pt and \fs40 gives 20 pt. Each group restores its
    // parent's formatting when it closes.
    ReadRtf(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red1\green2\blue3;})"
            R"(\fs20 A{\b\f1\cf1\fs40 B{\b0 C}D}E\b F\b0 G})",
            doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("ABCDEFG"));
    QCOMPARE(FormatOf(doc, "A").fontPointSize(), 10.0);
    QCOMPARE(FormatOf(doc, "A").fontFamilies().toStringList(), QStringList{"Arial"}); // \deff0
    QVERIFY(!FormatOf(doc, "A").hasProperty(QTextFormat::ForegroundBrush));           // auto colour
    QCOMPARE(FormatOf(doc, "B").fontPointSize(), 20.0);
    QCOMPARE(FormatOf(doc, "B").fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatOf(doc, "B").fontFamilies().toStringList(), QStringList{"Courier New"});
    // Colour index 1 is red 1, green 2, blue 3, because entry 0 is the empty entry before the
    // first semicolon.
    QCOMPARE(FormatOf(doc, "B").foreground().color(), QColor(1, 2, 3));
    QCOMPARE(FormatOf(doc, "C").fontWeight(), int(QFont::Normal));
    QCOMPARE(FormatOf(doc, "C").foreground().color(), QColor(1, 2, 3));
    QCOMPARE(FormatOf(doc, "D").fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatOf(doc, "E").fontWeight(), int(QFont::Normal));
    QCOMPARE(FormatOf(doc, "E").fontPointSize(), 10.0);
    QCOMPARE(FormatOf(doc, "F").fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatOf(doc, "G").fontWeight(), int(QFont::Normal));
}

void TestRtfReader::malformedInputIsReadToTheEnd_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("plainStart"); // what the text must begin with

    // Empty input gives an empty document.
    QTest::newRow("empty") << QByteArray() << QString();
    // Unclosed groups at the end of input still yield all the text read so far.
    QTest::newRow("unclosed groups")
        << QByteArray(R"({\rtf1{\b bold{\i more)") << QStringLiteral("boldmore");
    // Closing braces with no open group are ignored. An unclosed "{b" still gives b.
    QTest::newRow("stray closing braces") << QByteArray(R"(}}}a}}{b)") << QStringLiteral("ab");
    QTest::newRow("lone backslash at end") << QByteArray(R"({\rtf1 a\)") << QStringLiteral("a");
    QTest::newRow("truncated hex escape") << QByteArray(R"(a\')") << QStringLiteral("a");
    // A hex escape cut short after one digit still yields a byte: "\'4" gives U+0004.
    QTest::newRow("half hex escape") << QByteArray(R"(a\'4)") << QStringLiteral("a\u0004");
    QTest::newRow("truncated word") << QByteArray(R"(a\fs)") << QStringLiteral("a");
    // "\fs" followed by a '-' with no digits does not take the '-'; it stays as text.
    QTest::newRow("truncated negative") << QByteArray(R"(a\fs-)") << QStringLiteral("a-");
    // A parameter far beyond any integer range must not overflow, and reading goes on to b.
    QTest::newRow("huge font size")
        << QByteArray("a\\fs" + QByteArray(400, '9') + " b") << QStringLiteral("ab");
    QTest::newRow("huge negative font size")
        << QByteArray("a\\fs-99999999999999999999 b") << QStringLiteral("ab");
    // Colour components and an index outside any sensible range must neither crash the reader nor
    // stop the text that follows.
    QTest::newRow("huge colour index")
        << QByteArray(R"({\colortbl;\red300\green-5\blue99999999999;}\cf4294967296 x)")
        << QStringLiteral("x");
    QTest::newRow("huge unicode") << QByteArray(R"(\u99999999999999?x)") << QStringLiteral("x");
    QTest::newRow("huge uc skip") << QByteArray(R"(\uc99999999 \u65 abc)") << QStringLiteral("A");
    // A huge \bin count runs past the end of the input; only the text before it is required.
    QTest::newRow("huge bin") << QByteArray(R"(a\bin99999999999 secret)") << QStringLiteral("a");
    QTest::newRow("overlong control word")
        << QByteArray("a\\" + QByteArray(100000, 'x') + "12 b") << QStringLiteral("ab");
    // 100000 nested groups, closed again. The nesting depth must not exhaust the reader, and the
    // text after them must still be read.
    QTest::newRow("deep nesting") << QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') +
                                         "tail"
                                  << QStringLiteral("deeptail");
    QTest::newRow("deep nesting unclosed")
        << QByteArray(200000, '{') + "\\b x" << QStringLiteral("x");
    // More closers than openers: once the groups run out, the extra closers are ignored and b is
    // still read.
    QTest::newRow("deep nesting then stray closers")
        << QByteArray(300, '{') + "a" + QByteArray(1000, '}') + "b" << QStringLiteral("ab");
    // This only requires reading to finish. Every plain text starts with an empty string.
    QTest::newRow("many destinations") << QByteArray(20000, '{') + "\\*" + "x" << QString();
    QTest::newRow("nul and high bytes") << QByteArray("a\0\xff\x81z", 5) << QStringLiteral("a");
    QTest::newRow("font table unclosed")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fnil Arial)") << QString();
    QTest::newRow("colour table without semicolons")
        << QByteArray(R"({\colortbl\red255\green0\blue0}\cf0 x)") << QStringLiteral("x");
}

void TestRtfReader::malformedInputIsReadToTheEnd()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, plainStart);
    QTextDocument doc;
    ReadRtf(rtf, doc);
    // On failure, the first 80 characters of the text are shown.
    QVERIFY2(doc.toPlainText().startsWith(plainStart), qPrintable(doc.toPlainText().left(80)));
    QTextCursor all(&doc);
    all.movePosition(QTextCursor::End);
    // Walks every fragment of every block. Any explicit point size must lie between 0.5 and the
    // clamp, and RtfMaxHalfPoints is halved because it counts half points.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::FontPointSize)) {
                QVERIFY(format.fontPointSize() >= 0.5);
                QVERIFY(format.fontPointSize() <= RtfMaxHalfPoints / 2.0);
            }
        }
    }
}

void TestRtfReader::readingReplacesTheOldContent()
{
    QTextDocument doc;
    ReadRtf(R"({\rtf1 first})", doc);
    // A second read replaces the document's content instead of appending to it.
    ReadRtf(R"({\rtf1 second})", doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("second"));
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
