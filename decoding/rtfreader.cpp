/*
 * Turns RTF bytes into a QTextDocument in one forward pass. Run sends braces to OpenGroup and
 * CloseGroup, backslashes to ControlWord or ControlSymbol, and every other byte, decoded as
 * Windows-1252, to Character. A stack of TRtfState copies holds each open group's formatting and
 * destination, so closing a group restores what was in force before it. Text collects in FText and
 * is inserted in one run by Flush, which is why each change of format or destination is preceded
 * by a Flush. Font and colour table entries go into maps that CurrentFormat reads at insertion
 * time.
 */
#include "rtfreader.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

// What a group inherits from the group around it.
struct TRtfState
{
    // Where characters go: into the document, into one of the tables, or nowhere; a new group
    // starts with its parent's destination because the state is copied.
    enum TDestination { dsText, dsFontTable, dsColorTable, dsSkip };
    TDestination Destination = dsText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Font size in half points, as \fs gives it: 24 is 12 points.
    int HalfPoints = 24;
    int ColorIndex = -1; // -1: the document's own text colour
    int Font = -1;       // -1: the default font
    int UnicodeSkip = 1; // characters that stand in for each \uN
};

// Windows-1252 code points for bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through the table; any other byte is its own code point, e.g. 0xE9 gives
// U+00E9.
QChar FromCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(CP1252_HIGH[byte - 0x80]);
    return QChar(byte);
}

// Returns -1 for a non-digit, which is how HexEscape knows to stop.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ASCII letters only, so a control word's name ends at the first digit, hyphen, space or other
// byte.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Holds references to the input bytes and the document, so it must not outlive either; ReadRtf
// creates and runs one per call.
class TRtfParser
{
public:
    TRtfParser(const QByteArray &rtf, QTextDocument &doc) : FIn(rtf), FDoc(doc), FCursor(&doc) {}

    void Run();

private:
    void OpenGroup();
    void CloseGroup();
    void ControlWord();
    void ControlSymbol(char symbol);
    void HexEscape();
    void Character(QChar c);
    void Flush();
    void NewParagraph();
    void ApplyWord(const QByteArray &word, bool hasParam, int param);
    void SkipFallback();
    QTextCharFormat CurrentFormat() const;

    // The innermost group's state; the stack never empties because CloseGroup never pops the base
    // entry.
    TRtfState &State() { return FStates.back(); }

    const QByteArray &FIn;
    qsizetype FPos = 0;
    QTextDocument &FDoc;
    QTextCursor FCursor;
    std::vector<TRtfState> FStates{TRtfState()};
    int FOverflow = 0;        // groups opened beyond the depth limit, sharing the deepest state
    bool FGroupStart = false; // the next token is the first of a new group
    int FPendingSkip = 0;     // fallback characters still to skip after a \uN

    QString FText; // characters not yet inserted, all in the current format
    // Colour table entries by index; an invalid QColor marks an automatic entry, which leaves the
    // document's colour in place.
    QList<QColor> FColors;
    // Components of the entry being read, black until \red, \green or \blue sets one; FColorGiven
    // tells such an entry from an empty one.
    QColor FColorBuild;
    bool FColorGiven = false;
    // Names by \fN number; QMap::insert lets a later entry with the same number replace the
    // earlier one.
    QMap<int, QString> FFonts;
    // Number of the font entry being read, -1 when none is open.
    int FFontNumber = -1;
    QString FFontName;
    int FDefaultFont = 0;
};

void TRtfParser::Run()
{
    FDoc.clear();
    // The cursor is rebuilt after clearing so insertion starts in the emptied document.
    FCursor = QTextCursor(&FDoc);
    while (FPos < FIn.size()) {
        const char c = FIn[FPos];
        switch (c) {
        case '{':
            ++FPos;
            OpenGroup();
            break;
        case '}':
            ++FPos;
            CloseGroup();
            break;
        case '\\':
            ++FPos;
            ControlWord();
            break;
        // These do not clear FGroupStart, so a group's first control word may sit on the next
        // source line.
        case '\r':
        case '\n':
            ++FPos; // line breaks in the source carry no meaning
            break;
        default:
            ++FPos;
            FGroupStart = false;
            Character(FromCp1252(static_cast<unsigned char>(c)));
            break;
        }
    }
    // Text after the last format change is still waiting in FText.
    Flush();
}

void TRtfParser::OpenGroup()
{
    Flush();
    FPendingSkip = 0;
    // Past the depth limit nothing is pushed, only counted, so memory stays bounded; the deeper
    // groups share the deepest state.
    if (FStates.size() >= size_t(RtfMaxGroupDepth))
        ++FOverflow;
    else
        FStates.push_back(FStates.back());
    FGroupStart = true;
}

void TRtfParser::CloseGroup()
{
    Flush();
    FPendingSkip = 0;
    FGroupStart = false;
    if (FOverflow > 0) {
        --FOverflow;
        return;
    }
    if (FStates.size() <= 1)
        return; // a stray closing brace
    // Copied before the pop because the popped state decides whether an unfinished font entry is
    // stored.
    const TRtfState closing = FStates.back();
    FStates.pop_back();
    // A font table entry may end with its group rather than with a semicolon.
    if (closing.Destination == TRtfState::dsFontTable && FFontNumber >= 0 &&
        !FFontName.trimmed().isEmpty()) {
        FFonts.insert(FFontNumber, FFontName.trimmed());
        FFontNumber = -1;
        FFontName.clear();
    }
}

// Reads a name of letters, an optional signed decimal parameter and one delimiting space, e.g.
// \fs28 gives fs with 28; a non-letter after the backslash is a control symbol.
void TRtfParser::ControlWord()
{
    if (FPos >= FIn.size())
        return; // a lone backslash at the end
    const char first = FIn[FPos];
    if (!IsLetter(first)) {
        ++FPos;
        ControlSymbol(first);
        return;
    }
    QByteArray word;
    // At most 33 letters are kept, enough to tell an over-long name from every valid one; the rest
    // are still consumed.
    while (FPos < FIn.size() && IsLetter(FIn[FPos])) {
        if (word.size() <= RtfMaxControlWord)
            word.append(FIn[FPos]);
        ++FPos;
    }
    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    // A minus counts only before a digit, so in \li-x the word has no parameter and '-' and 'x'
    // become text.
    if (FPos < FIn.size() && FIn[FPos] == '-' && FPos + 1 < FIn.size() && IsDigit(FIn[FPos + 1])) {
        negative = true;
        ++FPos;
    }
    // Accumulation stops once the value passes the cap, e.g. 99999999 stops at 9999999 and is
    // clamped to 1000000 below.
    while (FPos < FIn.size() && IsDigit(FIn[FPos])) {
        hasParam = true;
        if (value <= RtfMaxParameter)
            value = value * 10 + (FIn[FPos] - '0');
        ++FPos;
    }
    // A single space ends the control word and belongs to it.
    if (FPos < FIn.size() && FIn[FPos] == ' ')
        ++FPos;
    if (value > RtfMaxParameter)
        value = RtfMaxParameter;
    const int param = int(negative ? -value : value);

    const bool groupStart = FGroupStart;
    FGroupStart = false;
    // An over-long word matches nothing but still uses up one fallback character.
    if (word.size() > RtfMaxControlWord) {
        SkipFallback();
        return;
    }
    // A listed word skips its group only as the group's first token: {\info ...} is skipped but
    // {\b\info ...} is not; nested groups copy dsSkip until the group closes.
    if (groupStart && State().Destination != TRtfState::dsSkip) {
        // Destinations that take a whole group and show nothing of it.
        static const char *const skipped[] = {
            "stylesheet", "info",         "pict",      "object",
            "header",     "footer",       "headerl",   "headerr",
            "headerf",    "footerl",      "footerr",   "footerf",
            "footnote",   "fldinst",      "listtable", "listoverridetable",
            "rsidtbl",    "xmlnstbl",     "themedata", "colorschememapping",
            "datastore",  "latentstyles", "generator", "filetbl",
            "revtbl",     "template",     "nonshppict"};
        for (const char *name : skipped) {
            if (word == name) {
                Flush();
                State().Destination = TRtfState::dsSkip;
                return;
            }
        }
    }
    ApplyWord(word, hasParam, param);
}

void TRtfParser::SkipFallback()
{
    // Inside the characters that stand in for a \uN, each control word counts as one.
    if (FPendingSkip > 0)
        --FPendingSkip;
}

void TRtfParser::ApplyWord(const QByteArray &word, bool hasParam, int param)
{
    TRtfState &state = State();
    if (state.Destination == TRtfState::dsSkip)
        return;
    if (FPendingSkip > 0 && word != "u") {
        --FPendingSkip;
        return;
    }

    if (word == "fonttbl") {
        Flush();
        state.Destination = TRtfState::dsFontTable;
        return;
    }
    if (word == "colortbl") {
        Flush();
        state.Destination = TRtfState::dsColorTable;
        FColorBuild = QColor(0, 0, 0);
        FColorGiven = false;
        return;
    }
    if (word == "bin") {
        // Binary data of `param` bytes follows; it is never text.
        const qsizetype skip = hasParam && param > 0 ? param : 0;
        // Clamped so FPos never passes the end of the input.
        FPos = std::min<qsizetype>(FIn.size(), FPos + skip);
        return;
    }
    if (word == "uc") {
        state.UnicodeSkip = hasParam ? std::clamp(param, 0, 16) : 1;
        return;
    }
    if (word == "u") {
        FPendingSkip = 0; // a new escape ends the fallback of the one before
        int code = hasParam ? param : 0;
        if (code < 0)
            code += 65536;
        // Out-of-range codes insert nothing, yet their fallback is still skipped.
        if (code >= 0 && code <= 0xFFFF && state.Destination == TRtfState::dsText)
            Character(QChar(char16_t(code)));
        else if (state.Destination == TRtfState::dsFontTable && code >= 0 && code <= 0xFFFF)
            FFontName.append(QChar(char16_t(code)));
        // Set after Character so the code point itself is not taken as a fallback character.
        FPendingSkip = state.UnicodeSkip;
        return;
    }

    if (state.Destination == TRtfState::dsColorTable) {
        // A component word without a parameter reads 0, and \red300 gives 255.
        const int component = std::clamp(param, 0, 255);
        if (word == "red") {
            FColorBuild.setRed(component);
            FColorGiven = true;
        } else if (word == "green") {
            FColorBuild.setGreen(component);
            FColorGiven = true;
        } else if (word == "blue") {
            FColorBuild.setBlue(component);
            FColorGiven = true;
        }
        return;
    }
    if (state.Destination == TRtfState::dsFontTable) {
        // \fN opens an entry whose name is the text up to ';' or the group's end.
        if (word == "f") {
            FFontNumber = param;
            FFontName.clear();
        }
        return; // family, pitch and charset words do not change the face
    }

    // Text destination.
    if (word == "par" || word == "line") {
        NewParagraph();
    } else if (word == "tab") {
        Character(QChar('\t'));
    } else if (word == "emdash") {
        Character(QChar(0x2014));
    } else if (word == "endash") {
        Character(QChar(0x2013));
    } else if (word == "bullet") {
        Character(QChar(0x2022));
    } else if (word == "lquote") {
        Character(QChar(0x2018));
    } else if (word == "rquote") {
        Character(QChar(0x2019));
    } else if (word == "ldblquote") {
        Character(QChar(0x201C));
    } else if (word == "rdblquote") {
        Character(QChar(0x201D));
    } else {
        // Flushed first so text already read keeps the format it was read in.
        Flush();
        if (word == "b")
            state.Bold = !hasParam || param != 0;
        else if (word == "i")
            state.Italic = !hasParam || param != 0;
        else if (word == "ul")
            state.Underline = !hasParam || param != 0;
        else if (word == "ulnone")
            state.Underline = false;
        else if (word == "fs")
            state.HalfPoints = hasParam ? std::clamp(param, 1, RtfMaxHalfPoints) : 24;
        else if (word == "cf")
            state.ColorIndex = hasParam ? param : 0;
        else if (word == "f")
            state.Font = param;
        else if (word == "deff")
            FDefaultFont = param;
        else if (word == "plain") {
            state.Bold = state.Italic = state.Underline = false;
            state.HalfPoints = 24;
            state.ColorIndex = -1;
            state.Font = -1;
        }
        // \pard, \rtf, \ansi, \viewkind and every other word change nothing shown here.
    }
}

void TRtfParser::ControlSymbol(char symbol)
{
    const bool groupStart = FGroupStart;
    FGroupStart = false;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        Character(QChar(symbol));
        break;
    case '\'':
        HexEscape();
        break;
    // A \* later in a group does nothing, and the following word is read as usual.
    case '*':
        // An optional destination: skipped whole unless it is known, and none is.
        if (groupStart) {
            Flush();
            State().Destination = TRtfState::dsSkip;
        }
        break;
    case '~':
        Character(QChar(0x00A0));
        break;
    case '_':
        Character(QChar(0x2011));
        break;
    // A backslash before a source line break is a paragraph mark, unlike a bare line break.
    case '\r':
    case '\n':
        // Checked here because NewParagraph, unlike Character, does not look at the destination.
        if (State().Destination == TRtfState::dsText)
            NewParagraph();
        break;
    default:
        SkipFallback(); // \- optional hyphen, \: index marks and the like
        break;
    }
}

// Reads up to two hex digits after \', e.g. \'e9 gives byte 0xE9; one digit gives its own value,
// and none yields nothing.
void TRtfParser::HexEscape()
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && FPos < FIn.size() && HexValue(FIn[FPos]) >= 0) {
        value = value * 16 + HexValue(FIn[FPos]);
        ++FPos;
        ++digits;
    }
    if (digits == 0)
        return;
    Character(FromCp1252(static_cast<unsigned char>(value)));
}

void TRtfParser::Character(QChar c)
{
    // A pending fallback takes the character first, whatever the destination.
    if (FPendingSkip > 0) {
        --FPendingSkip;
        return;
    }
    switch (State().Destination) {
    case TRtfState::dsText:
        FText.append(c);
        break;
    case TRtfState::dsFontTable:
        // A name may end up empty; CurrentFormat then sets no family.
        if (c == QChar(';')) {
            if (FFontNumber >= 0)
                FFonts.insert(FFontNumber, FFontName.trimmed());
            FFontNumber = -1;
            FFontName.clear();
        } else if (FFontName.size() < 256) {
            FFontName.append(c);
        }
        break;
    case TRtfState::dsColorTable:
        // Spaces and other characters between components are ignored; only ';' ends an entry.
        if (c == QChar(';')) {
            // An entry without components is the "automatic" colour.
            if (FColors.size() < 4096)
                FColors.append(FColorGiven ? FColorBuild : QColor());
            FColorBuild = QColor(0, 0, 0);
            FColorGiven = false;
        }
        break;
    case TRtfState::dsSkip:
        break;
    }
}

QTextCharFormat TRtfParser::CurrentFormat() const
{
    const TRtfState &state = FStates.back();
    QTextCharFormat format;
    // A group's \f wins over \deff; Font -1 with \deff1 looks up entry 1.
    const int font = state.Font >= 0 ? state.Font : FDefaultFont;
    if (const auto it = FFonts.constFind(font); it != FFonts.constEnd() && !it->isEmpty())
        format.setFontFamilies({*it});
    // 24 half points give 12 points, the cap 3276 gives 1638.
    format.setFontPointSize(state.HalfPoints / 2.0);
    format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.Italic);
    format.setFontUnderline(state.Underline);
    // No foreground for -1, an index past the table or an automatic entry, so the document's
    // colour applies.
    if (state.ColorIndex >= 0 && state.ColorIndex < FColors.size() &&
        FColors[state.ColorIndex].isValid())
        format.setForeground(FColors[state.ColorIndex]);
    return format;
}

void TRtfParser::Flush()
{
    // All of FText takes the format in force now, so this must run before any change to it.
    if (FText.isEmpty())
        return;
    FCursor.insertText(FText, CurrentFormat());
    FText.clear();
}

void TRtfParser::NewParagraph()
{
    Flush();
    // The new block keeps the current block format and takes the current character format.
    FCursor.insertBlock(FCursor.blockFormat(), CurrentFormat());
}

} // namespace

void ReadRtf(const QByteArray &rtf, QTextDocument &doc)
{
    TRtfParser parser(rtf, doc);
    parser.Run();
}
