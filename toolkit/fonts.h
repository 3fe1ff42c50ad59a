#pragma once
// Fonts named after the old platform's faces, mapped to faces Debian ships.

#include <QFont>
#include <QString>

// Registers "MS Sans Serif", "Tahoma" and "Verdana" as substitutions for
// Liberation Sans and DejaVu Sans. Run once at start-up; repeating it is harmless.
void RegisterFontSubstitutions();

// Pixel height of a font of `points` at the design resolution of 96 pixels per
// inch, rounded as the old toolkit did (8 points give 11 pixels).
int PointsToPixels(int points);

// The font of the program's main window, which its panels and their labels take:
// "MS Sans Serif" at 11 pixels.
QFont FormFont();

// A font of `family` sized in points at 96 pixels per inch.
QFont DesignFont(const QString &family, int points, bool bold = false);

// While it lives, QFont() and the text layouts made without a font of their own use
// `font`; the application's font is put back afterwards. A line edit lays out its
// empty text in that font once before it takes its widget's font, so building edit
// boxes inside this scope with their window's font loads no font that is not used.
// Widgets are not told (QApplication::setFont would reset the fonts a desktop theme
// gives per class): make no windows and read no widget's natural font inside it.
class TDefaultFontScope
{
public:
    explicit TDefaultFontScope(const QFont &font);
    ~TDefaultFontScope();
    TDefaultFontScope(const TDefaultFontScope &) = delete;
    TDefaultFontScope &operator=(const TDefaultFontScope &) = delete;

private:
    QFont FSaved;
};
