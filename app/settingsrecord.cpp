#include "settingsrecord.h"

#include "template.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

namespace {

// A panel moves into its popup when the popup first opens and stays there: a panel
// still on the main window belongs to a group the user has never opened.
bool GroupOpened(const TRadioPanel *panel)
{
    return panel && qobject_cast<const TPopupForm *>(panel->window()) != nullptr;
}

// The hint the popup of `panel` shows in its status bar, whole even where the bar
// shortens it; empty while the panel has no popup.
QString PopupHint(const QWidget *panel)
{
    auto *popup = qobject_cast<const TPopupForm *>(panel->window());
    return popup ? popup->StatusText() : QString();
}

// The relay list's item for each state of JP3 (the list runs Watchdog-Controlled,
// Always Energized, Always De-Energized).
int RelayItem(TJumperState state)
{
    switch (state) {
    case jsLeft:
        return 0;
    case jsRight:
        return 1;
    case jsOpen:
        return 2;
    }
    return -1;
}

// The labels of a panel whose object names are Label<number>: the jumpers' numbers.
QList<QWidget *> NumberLabels(const QWidget *panel)
{
    QList<QWidget *> labels;
    for (QLabel *label : panel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->objectName().startsWith(QStringLiteral("Label")))
            labels.append(label);
    }
    return labels;
}

QString OnOff(const TBaseAddress &sw, int bit)
{
    return sw.SwitchIsOn(bit) ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// The level of the interrupt the card is set to, -1 for none.
int IrqLevel(const TMainForm &form)
{
    const QString value = IrqValue(form);
    bool ok = false;
    const int level = value.mid(3).toInt(&ok);
    return value.startsWith(QStringLiteral("IRQ")) && ok ? level : -1;
}

// The pins of JP3 that the cap joins; empty for none.
QString RelayPins(TJumperState state)
{
    switch (state) {
    case jsLeft:
        return QStringLiteral("1-2");
    case jsRight:
        return QStringLiteral("2-3");
    case jsOpen:
        break;
    }
    return {};
}

} // namespace

QString CardName(const TMainForm &form)
{
    return form.SetSup->UseCardNameB() ? form.SetSup->CardNameB() : form.SetSup->CardNameA();
}

QString BaseAddressValue(const TMainForm &form)
{
    return GroupOpened(form.BasePanel) ? form.BaseBA->BaseAddressStr() : NotSetText;
}

QString SwitchPositions(const TMainForm &form)
{
    const TBaseAddress *sw = form.BaseBA;
    const int top = 9;
    const int lowest = top + 1 - sw->NumSwitches();
    QStringList positions;
    for (int bit = lowest; bit <= top; ++bit)
        positions << OnOff(*sw, bit);
    return QStringLiteral("A%1-A%2: %3").arg(lowest).arg(top).arg(positions.join(QLatin1Char(' ')));
}

QString IrqValue(const TMainForm &form)
{
    if (!GroupOpened(form.IRQPanel))
        return NotSetText;
    const int index = form.IRQBox->currentIndex();
    if (index >= 0)
        return form.IRQBox->itemText(index);
    // Typed text that names no item: the jumpers tell what the card is set to.
    for (int k = 1; k <= 11; ++k) {
        if (form.IRQJumpers[k] && form.IRQJumpers[k]->Closed())
            return form.IRQBox->itemText(k);
    }
    return form.IRQBox->itemText(0);
}

QString RelayValue(const TMainForm &form)
{
    if (!GroupOpened(form.EnablePanel))
        return NotSetText;
    int index = form.EnableBox->currentIndex();
    if (index < 0) // typed text that names no item leaves JP3 as it was
        index = RelayItem(form.EnableJumper->JumperState());
    return form.EnableBox->itemText(index);
}

QString LeverPositions(const TMainForm &form)
{
    if (!GroupOpened(form.BasePanel))
        return {};
    const TBaseAddress *sw = form.BaseBA;
    const int lowest = 10 - sw->NumSwitches();
    QStringList levers;
    for (int lever = 1; lever <= sw->NumSwitches(); ++lever)
        levers << QStringLiteral("%1 %2").arg(lever).arg(OnOff(*sw, lowest + lever - 1));
    return QStringLiteral("SW1 levers: %1 (lever 1 is A%2, lever %3 is A9)")
        .arg(levers.join(QStringLiteral(", ")))
        .arg(lowest)
        .arg(sw->NumSwitches());
}

QString IrqCap(const TMainForm &form)
{
    if (!GroupOpened(form.IRQPanel))
        return {};
    const int level = IrqLevel(form);
    if (level < 0)
        return QStringLiteral("No cap on either IRQ block (2-7 or 10-15)");
    return QStringLiteral("Cap on the pin pair labelled %1 of the IRQ %2 block; none on the "
                          "IRQ %3 block")
        .arg(level)
        .arg(level < 10 ? QStringLiteral("2-7") : QStringLiteral("10-15"))
        .arg(level < 10 ? QStringLiteral("10-15") : QStringLiteral("2-7"));
}

QString RelayCap(const TMainForm &form)
{
    if (!GroupOpened(form.EnablePanel))
        return {};
    const QString pins = RelayPins(form.EnableJumper->JumperState());
    return pins.isEmpty()
               ? QStringLiteral("JP3: no cap on any of its pins")
               : QStringLiteral("JP3: cap on pins %1 (pin 1 is at the marked corner)").arg(pins);
}

QString SettingsSummary(const TMainForm &form)
{
    // One line, so the words stay short: lever numbers with their positions in order,
    // the labelled pin pair of the interrupt, JP3's capped pins.
    QString base = BaseAddressValue(form);
    if (base != NotSetText)
        base += QStringLiteral(" (SW1 levers 1-%1: %2)")
                    .arg(form.BaseBA->NumSwitches())
                    .arg(SwitchPositions(form).section(QStringLiteral(": "), 1));
    QString irq = IrqValue(form);
    if (!irq.startsWith(QStringLiteral("IRQ")))
        irq.prepend(QStringLiteral("IRQ "));
    if (GroupOpened(form.IRQPanel)) {
        const int level = IrqLevel(form);
        irq += level < 0 ? QStringLiteral(" (no cap)")
                         : QStringLiteral(" (cap on pins labelled %1)").arg(level);
    }
    QString relay = RelayValue(form);
    if (GroupOpened(form.EnablePanel)) {
        const QString pins = RelayPins(form.EnableJumper->JumperState());
        relay += pins.isEmpty() ? QStringLiteral(" (JP3 no cap)")
                                : QStringLiteral(" (JP3 cap on pins %1)").arg(pins);
    }
    return QStringLiteral("%1: base address %2, %3, relay %4")
        .arg(CardName(form), base, irq, relay);
}

TSetupSheet SettingsSheet(const TMainForm &form, const QDate &date)
{
    TSetupSheet sheet;
    QLabel *header = form.SetSup->HeaderLabel();
    sheet.Header = header && !header->text().isEmpty()
                       ? header->text()
                       : TSetupSupporter::HeaderText(CardName(form), form.SetSup->bSeries(), true);
    sheet.Date = QLocale::system().toString(date, QLocale::LongFormat);
    sheet.Board = form.BoardImage1;

    // A group never opened shows no picture: its controls hold no choice yet.
    auto option = [](const TBoardHighlight *highlight, const QString &value, const QString &steps,
                     QList<QWidget *> picture) {
        TSheetOption result;
        result.Title = TBoardHighlight::StripAmpersands(highlight->Title());
        result.Value = value;
        if (value != NotSetText) {
            result.Steps = steps;
            result.Hint = PopupHint(highlight->RadioPanel());
            result.Picture = std::move(picture);
        }
        return result;
    };

    QString base = BaseAddressValue(form);
    if (base != NotSetText)
        base += QStringLiteral(" hex");
    sheet.Options.append(option(form.BaseHighlight, base, LeverPositions(form), {form.BaseBA}));

    QList<QWidget *> irqPicture = NumberLabels(form.IRQPanel);
    for (int k = 1; k <= 11; ++k) {
        if (form.IRQJumpers[k])
            irqPicture.append(form.IRQJumpers[k]);
    }
    sheet.Options.append(option(form.IRQHighlight0, IrqValue(form), IrqCap(form), irqPicture));
    sheet.Options.append(option(form.EnableHighlight, RelayValue(form), RelayCap(form),
                                {form.EnableJumper, form.Label13}));
    return sheet;
}
