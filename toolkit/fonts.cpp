/*
 * Maps the old platform's font faces to installed faces and builds fonts whose pixel size comes
 * from a point size at 96 pixels per inch, so the screen's resolution does not change it.
 * TDefaultFontScope saves the application's default font, sets another for its lifetime, and
 * restores the saved one in its destructor.
 */
#include "fonts.h"

#include <QGuiApplication>
#include <QStringList>

void RegisterFontSubstitutions()
{
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList wide = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), wide);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), wide);
}

// 10 points, for example: (960 + 36) / 72 = 13 pixels.
int PointsToPixels(int points)
{
    // MulDiv(points, 96, 72): rounds halves away from zero.
    return (points * 96 + 36) / 72;
}

QFont DesignFont(const QString &family, int points, bool bold)
{
    QFont font(family);
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    return font;
}

TDefaultFontScope::TDefaultFontScope(const QFont &font) : FSaved(QGuiApplication::font())
{
    QGuiApplication::setFont(font);
}

TDefaultFontScope::~TDefaultFontScope()
{
    QGuiApplication::setFont(FSaved);
}

QFont FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}
