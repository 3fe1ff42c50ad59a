#pragma once
// The group menus of the main window: one menu per kind of highlight ("&Settings",
// "&Calibration", "&Options"), made when the first highlight of that kind asks for
// it, with one checkable entry per option. An entry made for a highlight names it as
// the handler of its clicks; the guided tour steps from entry to entry through them.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

enum THighlightType { htOptions, htSettings, htCalibration };
Q_DECLARE_METATYPE(THighlightType)

// The texts made of a title: its caption without accelerator marks, and the
// identifier of its letters, digits and underscores from the first letter or
// underscore on (the title itself when it is an identifier already).
QString StripAmpersands(const QString &text);
QString MakeIdentifier(const QString &text);

// The caption of the group menu of each kind ("&Settings" ...), the stem of its
// component name and the captions it is inserted before.
QString GroupCaption(THighlightType type);
QString GroupStem(THighlightType type);
QStringList GroupInsertBefore(THighlightType type);

// The stem of a menu entry's component name: the identifier made of the title, or
// "Item" when the title holds no letter or underscore.
QString MenuNameStem(const QString &identText);

// The group menus of one kind in one menu bar, and the entries in them.
class TGroupMenu
{
public:
    TGroupMenu(QMenuBar *bar, THighlightType type) : FBar(bar), FType(type) {}

    // The menus with the kind's caption, from the left.
    QList<QMenu *> Menus() const;
    // The first of them, made and inserted before the captions that follow it when
    // the bar has none.
    QMenu *Ensure() const;
    // The first entry captioned `title`, or null.
    QAction *FindEntry(const QString &title) const;
    // Adds a checkable entry `title` to `group`, named after `nameStem` and owned by
    // the bar's window, with `handler` as the handler of its clicks.
    QAction *AddEntry(QMenu *group, const QString &title, const QString &nameStem,
                      QObject *handler) const;

    // The entry `direction` steps (1 the next, -1 the previous) from the first entry
    // captioned `title`, round the menu, stepping over entries without a handler;
    // null when there is none. `listed` tells whether `title` has an entry at all.
    QAction *Neighbour(const QString &title, int direction, bool *listed) const;

    // The handler named by an entry that AddEntry made, or null.
    static QObject *HandlerOf(const QAction *entry);
    static void ClearHandler(QAction *entry);

private:
    QMenuBar *FBar;
    THighlightType FType;
};
