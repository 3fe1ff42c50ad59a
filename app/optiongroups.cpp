// The main window's three option groups: the relay mode list with JP3, the base
// address edit box with the address switch, and the interrupt list with its
// jumpers. Each handler keeps the panel's controls in step, then the settings model
// and the hint in the popup's status bar.

#include "template.h"

#include "cardlayout.h"
#include "vcl.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace CardFacts;

namespace {

// Typed text selects the item it names exactly, or no item; the text stays as typed.
void SelectTypedItem(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index == box->currentIndex())
        return;
    QLineEdit *edit = box->lineEdit();
    const int cursor = edit->cursorPosition();
    box->setCurrentIndex(index);
    if (edit->text() != text)
        edit->setText(text);
    edit->setCursorPosition(cursor);
}

// A panel moves into its popup when the popup first opens and stays there: a panel
// still on the main window belongs to a group the user has never entered.
bool GroupOpened(const TRadioPanel *panel)
{
    return panel && qobject_cast<const TPopupForm *>(panel->window()) != nullptr;
}

// Writes `text` into the status bar of the popup that shows `panel`; nothing
// while the panel is not in a popup yet.
void SetPopupStatusText(QWidget *panel, const QString &text)
{
    if (auto *popup = qobject_cast<TPopupForm *>(panel->window()))
        popup->SetStatusText(text);
}

QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

// Set on the base-address edit box while its text is unusable.
const char *const UNUSABLE_PROPERTY = "Unusable";

} // namespace

void TMainForm::ConnectOptionHandlers()
{
    connect(EnableBox, &QComboBox::activated, this, [this] { EnableBoxChange(EnableBox); });
    connect(EnableBox->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        SelectTypedItem(EnableBox, text);
        EnableBoxChange(EnableBox);
    });
    connect(IRQBox, &QComboBox::activated, this, [this] { IRQBoxChange(IRQBox); });
    connect(IRQBox->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        SelectTypedItem(IRQBox, text);
        IRQBoxChange(IRQBox);
    });
    connect(BaseEdit, &QLineEdit::textEdited, this, [this] { BaseEditChange(BaseEdit); });
    EnableJumper->SetOnClick([this](QObject *sender) { EnableJumperClick(sender); });
    EnablePanel->SetOnEnter([this](QObject *sender) { EnablePanelEnter(sender); });
    IRQPanel->SetOnEnter([this](QObject *sender) { IRQPanelEnter(sender); });
    BaseBA->SetClickable(true);
    connect(BaseBA, &TBaseAddress::SwitchClicked, this, [this] { BaseBASwitchClick(BaseBA); });
    // A panel moving into its popup enters its group in the settings model, and a
    // popup showing again refreshes its hint: the computer may have changed.
    for (TRadioPanel *panel : {EnablePanel, BasePanel, IRQPanel})
        panel->installEventFilter(this);
}

void TMainForm::EnableBoxChange(QObject *)
{
    const int index = EnableBox->currentIndex();
    if (index >= 0 && index < RELAY_MODE_COUNT)
        EnableJumper->SetJumperState(RELAY_CAPS[index]);
    SyncEnableSetting();
    ShowEnableHint();
}

void TMainForm::EnableJumperClick(QObject *)
{
    EnableBox->setCurrentIndex(RelayModeOfCap(EnableJumper->JumperState()));
    SyncEnableSetting();
    ShowEnableHint();
}

void TMainForm::EnablePanelEnter(QObject *)
{
    EnableBox->setCurrentIndex(rmWatchdog);
    EnableJumper->SetJumperState(RELAY_CAPS[rmWatchdog]);
    SyncEnableSetting();
    ShowEnableHint();
}

void TMainForm::IRQPanelEnter(QObject *)
{
    if (!IRQJumpers[1]) {
        for (int tag = 1; tag <= CardLayout::IRQ_JUMPER_COUNT; ++tag) {
            auto *jumper = new TTwoJumper(IRQPanel);
            IRQJumpers[tag] = jumper;
            Vcl::SetTag(jumper, tag);
            jumper->SetOrientation(otRight);
            jumper->setGeometry(CardLayout::IrqJumper(tag));
            jumper->SetOnClick([this](QObject *sender) { IRQJumperClick(sender); });
            // Children made after their parent is shown stay hidden until shown.
            jumper->show();
        }
        SetUpIRQJumperAccessibility();
    }
    IRQBox->setCurrentIndex(0);
    IRQBoxChange(IRQBox);
}

void TMainForm::SetUpIRQJumperAccessibility()
{
    // Each jumper is named after the number printed beside it, and that label is
    // linked to it; Tab goes from the list through the jumpers in interrupt order.
    QWidget *previous = IRQBox;
    for (int tag = 1; tag <= 11; ++tag) {
        TTwoJumper *jumper = IRQJumpers[tag];
        const QString number = IRQBox->itemText(tag).mid(3);
        jumper->setAccessibleName(QStringLiteral("IRQ %1 jumper").arg(number));
        for (QLabel *label :
             IRQPanel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->text() == number)
                label->setBuddy(jumper);
        }
        QWidget::setTabOrder(previous, jumper);
        previous = jumper;
    }
}

void TMainForm::IRQJumperClick(QObject *sender)
{
    auto *jumper = qobject_cast<TTwoJumper *>(sender);
    if (!jumper)
        return;
    IRQBox->setCurrentIndex(jumper->Closed() ? Vcl::Tag(jumper) : 0);
    IRQBoxChange(IRQBox);
}

void TMainForm::IRQBoxChange(QObject *)
{
    const int index = IRQBox->currentIndex();
    for (int k = 1; k <= CardLayout::IRQ_JUMPER_COUNT; ++k) {
        if (IRQJumpers[k])
            IRQJumpers[k]->SetClosed(k == index);
    }
    SyncIRQSetting();
    ShowIRQHint();
}

void TMainForm::BaseEditChange(QObject *)
{
    try {
        BaseBA->SetBaseAddressStr(BaseEdit->text());
        // Blanks and control characters around the text do not count, nor does the
        // letter case of a to f.
        QString typed = TrimTyped(BaseEdit->text());
        for (QChar &c : typed) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 32);
        }
        const QString shown = BaseBA->BaseAddressStr();
        BaseFeedbackLabel->setText(typed != shown ? shown : QString());
        Vcl::SetEditColor(BaseEdit, Vcl::WindowColor());
        BaseEdit->setProperty(UNUSABLE_PROPERTY, false);
    } catch (const std::exception &) {
        // Unusable text: the edit box takes the panel's colour; nothing else changes.
        Vcl::SetEditColor(BaseEdit, BasePanel->Color());
        BaseEdit->setProperty(UNUSABLE_PROPERTY, true);
    }
    SyncBaseSetting();
    ReportBaseFeedback();
    ShowBaseHint();
}

// A click on the switch has set the address: the edit box shows it as typed.
void TMainForm::BaseBASwitchClick(QObject *)
{
    BaseEdit->setText(BaseBA->BaseAddressStr());
    BaseFeedbackLabel->setText(QString());
    Vcl::SetEditColor(BaseEdit, Vcl::WindowColor());
    BaseEdit->setProperty(UNUSABLE_PROPERTY, false);
    SyncBaseSetting();
    ReportBaseFeedback();
    ShowBaseHint();
}

void TMainForm::SyncBaseSetting()
{
    if (GroupOpened(BasePanel))
        Settings->SetBaseAddress(BaseBA->AddressValue());
}

void TMainForm::SyncIRQSetting()
{
    if (!GroupOpened(IRQPanel))
        return;
    int item = IRQBox->currentIndex();
    if (item < 0) {
        // Typed text that names no item: the jumpers tell what the card is set to.
        item = 0;
        for (int k = 1; k <= CardLayout::IRQ_JUMPER_COUNT; ++k) {
            if (IRQJumpers[k] && IRQJumpers[k]->Closed())
                item = k;
        }
    }
    Settings->SetIrqLevel(IrqLevel(item));
}

void TMainForm::SyncEnableSetting()
{
    if (!GroupOpened(EnablePanel))
        return;
    // Typed text that names no item leaves JP3 as it was.
    const int item = EnableBox->currentIndex();
    Settings->SetRelayMode(item >= 0 && item < RELAY_MODE_COUNT
                               ? TRelayMode(item)
                               : RelayModeOfCap(EnableJumper->JumperState()));
}

const TComputerResources &TMainForm::Computer()
{
    if (!FComputer)
        FComputer = TComputerResources{ParseIoPorts(ReadText(IoPortsPath)),
                                       ParseInterrupts(ReadText(InterruptsPath))};
    return *FComputer;
}

void TMainForm::ShowBaseHint()
{
    const QString note = SwitchRangeNote(BaseEdit->text());
    if (!note.isEmpty() || !Settings->BaseAddress())
        SetPopupStatusText(BasePanel, note);
    else
        SetPopupStatusText(BasePanel, PortHint(*Settings->BaseAddress(), Computer()));
}

// While a list names no item (typed text that names none), its hint stays blank.
void TMainForm::ShowIRQHint()
{
    const bool named = IRQBox->currentIndex() >= 0 && Settings->IrqLevel();
    SetPopupStatusText(IRQPanel, named ? IrqHint(*Settings->IrqLevel(), Computer()) : QString());
}

void TMainForm::ShowEnableHint()
{
    const bool named = EnableBox->currentIndex() >= 0 && Settings->RelayMode();
    SetPopupStatusText(EnablePanel, named ? RelayHint(*Settings->RelayMode()) : QString());
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        if (watched == BasePanel)
            SyncBaseSetting();
        else if (watched == IRQPanel)
            SyncIRQSetting();
        else if (watched == EnablePanel)
            SyncEnableSetting();
    } else if (event->type() == QEvent::Show) {
        // Each hint reads the one table it needs again; the other stays as it was.
        if (watched == BasePanel) {
            if (FComputer)
                FComputer->Ports = ParseIoPorts(ReadText(IoPortsPath));
            ShowBaseHint();
        } else if (watched == IRQPanel) {
            if (FComputer)
                FComputer->Irqs = ParseInterrupts(ReadText(InterruptsPath));
            ShowIRQHint();
        } else if (watched == EnablePanel) {
            ShowEnableHint();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ReportBaseFeedback()
{
    // The label's new text is announced with the edit box the user is typing in.
    const QString shown = BaseFeedbackLabel->text();
    QString description;
    if (BaseEdit->property(UNUSABLE_PROPERTY).toBool())
        description =
            QStringLiteral("Unusable address; the switch keeps %1").arg(BaseBA->BaseAddressStr());
    else if (!shown.isEmpty())
        description = QStringLiteral("Address switch set to %1").arg(shown);
    if (BaseEdit->accessibleDescription() != description)
        BaseEdit->setAccessibleDescription(description);
}
