/*
 * Turns the card's settings into a printable setup sheet with three options in a fixed order: base
 * address, interrupt level and relay mode. A set option gets its value, steps, a hint built from
 * the computer's known resources, and a picture made of the same switch and jumper controls the
 * popups use. An option never set gets only the not-set value. Every picture widget lives under
 * one host widget that the sheet holds through a shared pointer.
 */
#include "settingssheet.h"

#include "baseaddress.h"
#include "cardlayout.h"
#include "cardwords.h"
#include "fonts.h"
#include "groupmenu.h"
#include "pcresources.h"
#include "radiopanel.h"
#include "threejumper.h"
#include "twojumper.h"

#include <QDate>
#include <QLabel>
#include <QLocale>

using namespace CardFacts;

namespace {

// A panel of the sheet's own, coloured and lettered as the option panels are.
TRadioPanel *NewPanel(QWidget *host)
{
    // Every picture part sits on its own panel, parented to the host and set in the form font.
    auto *panel = new TRadioPanel(host);
    panel->setFont(FormFont());
    return panel;
}

QLabel *NewLabel(QWidget *panel, QRect bounds, const QString &text, Qt::Alignment alignment)
{
    // Plain-text format, so a label's text is never read as markup.
    auto *label = new QLabel(text, panel);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(bounds);
    label->setAlignment(alignment);
    return label;
}

QList<QWidget *> SwitchPicture(QWidget *host, int address)
{
    auto *sw = new TBaseAddress(NewPanel(host));
    sw->setGeometry(CardLayout::BASE_SWITCH);
    sw->SetOrientation(otRight);
    // The switch takes the address as hex digits without a prefix: 0x300 gives "300".
    sw->SetBaseAddressStr(QString::number(address, 16));
    return {sw};
}

QList<QWidget *> IrqPicture(QWidget *host, int level)
{
    TRadioPanel *panel = NewPanel(host);
    QList<QWidget *> picture;
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    for (int i = 0; i < IRQ_LOW_LABELS.size(); ++i)
        picture << NewLabel(panel, CardLayout::IrqLowLabel(i), IRQ_LOW_LABELS[i], topLeft);
    for (int i = 0; i < IRQ_HIGH_LABELS.size(); ++i)
        picture << NewLabel(panel, CardLayout::IrqHighLabel(i), IRQ_HIGH_LABELS[i], topLeft);
    // Only the jumper whose tag equals IrqItem(level) is closed; tags count from 1, so an item
    // outside 1..IRQ_JUMPER_COUNT leaves every jumper open.
    const int item = IrqItem(level);
    for (int tag = 1; tag <= CardLayout::IRQ_JUMPER_COUNT; ++tag) {
        auto *jumper = new TTwoJumper(panel);
        jumper->SetOrientation(otRight);
        jumper->setGeometry(CardLayout::IrqJumper(tag));
        jumper->SetClosed(tag == item);
        picture << jumper;
    }
    return picture;
}

QList<QWidget *> RelayPicture(QWidget *host, TRelayMode mode)
{
    TRadioPanel *panel = NewPanel(host);
    auto *jumper = new TThreeJumper(panel);
    jumper->setGeometry(CardLayout::RELAY_JUMPER);
    // RELAY_CAPS is indexed by the mode to give the state this jumper is drawn in.
    jumper->SetJumperState(RELAY_CAPS[mode]);
    return {jumper, NewLabel(panel, CardLayout::RELAY_LABEL, QStringLiteral("JP3"),
                             Qt::AlignRight | Qt::AlignTop)};
}

TSheetOption Option(const QString &title, const QString &value, const QString &steps,
                    const QString &hint, QList<QWidget *> picture)
{
    TSheetOption option;
    // Titles shared with the menus have their ampersands stripped for the sheet.
    option.Title = StripAmpersands(title);
    option.Value = value;
    option.Steps = steps;
    option.Hint = hint;
    option.Picture = std::move(picture);
    return option;
}

} // namespace

TSetupSheet SettingsSheet(const TCardSettings &settings, const TSheetFrame &frame,
                          const QDate &date)
{
    TSetupSheet sheet;
    sheet.Header = frame.Header;
    // The date is written in the system locale's long format.
    sheet.Date = QLocale::system().toString(date, QLocale::LongFormat);
    sheet.Board = frame.Board;
    // The host owns every picture widget built below, and the sheet's shared pointer owns the
    // host.
    sheet.PictureHost = std::make_shared<QWidget>();
    QWidget *host = sheet.PictureHost.get();
    const TComputerResources none;
    // Without frame.Computer, hints are built against a default-constructed TComputerResources.
    const TComputerResources &computer = frame.Computer ? *frame.Computer : none;

    // A group never entered shows no picture: nothing has been chosen there yet.
    if (const std::optional<int> address = settings.BaseAddress())
        sheet.Options.append(Option(BASE_TITLE, BaseAddressValue(settings) + QStringLiteral(" hex"),
                                    LeverPositions(settings), PortHint(*address, computer),
                                    SwitchPicture(host, *address)));
    else
        sheet.Options.append(Option(BASE_TITLE, NotSetText, {}, {}, {}));

    // The level feeds both the hint and the choice of the closed jumper.
    if (const std::optional<int> level = settings.IrqLevel())
        sheet.Options.append(Option(IRQ_TITLE, IrqValue(settings), IrqCap(settings),
                                    IrqHint(*level, computer), IrqPicture(host, *level)));
    else
        sheet.Options.append(Option(IRQ_TITLE, NotSetText, {}, {}, {}));

    // The relay mode picks both the hint and the three-way jumper's drawn state.
    if (const std::optional<TRelayMode> mode = settings.RelayMode())
        sheet.Options.append(Option(RELAY_TITLE, RelayValue(settings), RelayCap(settings),
                                    RelayHint(*mode), RelayPicture(host, *mode)));
    else
        sheet.Options.append(Option(RELAY_TITLE, NotSetText, {}, {}, {}));
    return sheet;
}
