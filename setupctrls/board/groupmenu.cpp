/*
 * Finds, makes and searches the group menus of a menu bar, and derives captions and component
 * names from option titles. TGroupMenu keeps no menu of its own: each call finds its menus again
 * by caption among the bar's actions, so Ensure makes the first one and later calls reuse it.
 * Entries from AddEntry carry their handler in a dynamic property that HandlerOf reads,
 * ClearHandler nulls and Neighbour uses to skip other entries.
 */
#include "groupmenu.h"

#include "vcl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {

// A menu entry made by AddEntry names the object whose clicks it stands for; other
// entries have none.
constexpr char HANDLER_PROPERTY[] = "BoardHighlightHandler";

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsIdentStart(QChar c)
{
    return IsAsciiLetter(c) || c == QLatin1Char('_');
}

bool IsIdentChar(QChar c)
{
    return IsIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

QString StripAmpersands(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char('&'));
    return result;
}

// An identifier is returned unchanged; otherwise everything before the first ASCII letter or
// underscore is dropped, and so is every later non-identifier character, so "3 D&ata" gives "Data"
// and "123" gives an empty string.
QString MakeIdentifier(const QString &text)
{
    if (text.isEmpty())
        return text;
    const bool valid =
        IsIdentStart(text.front()) && std::all_of(text.begin(), text.end(), IsIdentChar);
    if (valid)
        return text;
    qsizetype start = 0;
    while (start < text.size() && !IsIdentStart(text.at(start)))
        ++start;
    QString result;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (IsIdentChar(text.at(i)))
            result.append(text.at(i));
    }
    return result;
}

QString GroupCaption(THighlightType type)
{
    switch (type) {
    case htOptions:
        return QStringLiteral("&Options");
    case htCalibration:
        return QStringLiteral("&Calibration");
    case htSettings:
        break;
    }
    return QStringLiteral("&Settings");
}

QString GroupStem(THighlightType type)
{
    // The caption without its accelerator mark: "&Settings" gives Settings.
    return StripAmpersands(GroupCaption(type));
}

// Ensure inserts before the leftmost bar action whose text is in this list, so Settings lands left
// of Calibration, Calibration left of Options, and all of them left of Help.
QStringList GroupInsertBefore(THighlightType type)
{
    switch (type) {
    case htOptions:
        return {QStringLiteral("&Help")};
    case htCalibration:
        return {QStringLiteral("&Options"), QStringLiteral("&Help")};
    case htSettings:
        break;
    }
    return {QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")};
}

QString MenuNameStem(const QString &identText)
{
    // A bare number is no component name: a title without any letter or underscore
    // gets a stem of its own.
    return identText.isEmpty() ? QStringLiteral("Item") : identText;
}

// Matches the exact text, ampersand included; several menus with the caption are all returned, in
// bar order.
QList<QMenu *> TGroupMenu::Menus() const
{
    QList<QMenu *> menus;
    if (!FBar)
        return menus;
    const QString caption = GroupCaption(FType);
    for (QAction *action : FBar->actions()) {
        if (action->menu() && action->text() == caption)
            menus.append(action->menu());
    }
    return menus;
}

QMenu *TGroupMenu::Ensure() const
{
    if (!FBar)
        return nullptr;
    const QList<QMenu *> groups = Menus();
    if (!groups.isEmpty())
        return groups.first();
    QWidget *owner = FBar->window();
    auto *group = new QMenu(GroupCaption(FType), owner);
    group->setObjectName(Vcl::UniqueName(owner, GroupStem(FType)));
    const QStringList before = GroupInsertBefore(FType);
    // When the bar holds none of the listed captions, the new menu is appended at the right end.
    QAction *insertBefore = nullptr;
    for (QAction *action : FBar->actions()) {
        if (before.contains(action->text())) {
            insertBefore = action;
            break;
        }
    }
    if (insertBefore)
        FBar->insertMenu(insertBefore, group);
    else
        FBar->addMenu(group);
    return group;
}

QAction *TGroupMenu::FindEntry(const QString &title) const
{
    for (QMenu *group : Menus()) {
        for (QAction *entry : group->actions()) {
            if (entry->text() == title)
                return entry;
        }
    }
    return nullptr;
}

// The handler is stored as a QObject pointer under HANDLER_PROPERTY, which marks the entry as one
// Neighbour may step to.
QAction *TGroupMenu::AddEntry(QMenu *group, const QString &title, const QString &nameStem,
                              QObject *handler) const
{
    QWidget *owner = FBar->window();
    auto *entry = new QAction(title, owner);
    entry->setObjectName(Vcl::UniqueName(owner, nameStem));
    entry->setCheckable(true);
    entry->setProperty(HANDLER_PROPERTY, QVariant::fromValue<QObject *>(handler));
    group->addAction(entry);
    return entry;
}

QAction *TGroupMenu::Neighbour(const QString &title, int direction, bool *listed) const
{
    *listed = false;
    for (QMenu *group : Menus()) {
        const QList<QAction *> entries = group->actions();
        const qsizetype n = entries.size();
        for (qsizetype j = 0; j < n; ++j) {
            if (entries.at(j)->text() != title)
                continue;
            *listed = true;
            // Entries that no highlight made have no click handler: step over them,
            // round the menu.
            for (qsizetype step = 1; step <= n; ++step) {
                // Wraps both ways: with n = 4, j = 0 and direction -1, step 1 gives ((0 - 1) % 4 +
                // 4) % 4 = 3, the last entry; step n comes back to j, so a lone handled entry is
                // its own neighbour.
                const qsizetype k = ((j + direction * step) % n + n) % n;
                if (HandlerOf(entries.at(k)))
                    return entries.at(k);
            }
            // The first menu with a matching title ends the search, even when none of its entries
            // has a handler.
            return nullptr;
        }
    }
    return nullptr;
}

QObject *TGroupMenu::HandlerOf(const QAction *entry)
{
    return entry ? entry->property(HANDLER_PROPERTY).value<QObject *>() : nullptr;
}

void TGroupMenu::ClearHandler(QAction *entry)
{
    // The property stays but holds null, so HandlerOf answers null and Neighbour steps over this
    // entry from then on.
    entry->setProperty(HANDLER_PROPERTY, QVariant::fromValue<QObject *>(nullptr));
}
