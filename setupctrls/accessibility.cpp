/*
 * Gives Qt accessible interfaces for the custom controls. CreateInterface, installed as a
 * QAccessible factory, compares the class name Qt asks about with each control's meta-object name
 * and wraps the object in that control's interface. Non-widgets and unknown names get nullptr,
 * which leaves the lookup to Qt's other factories and defaults.
 */
#include "accessibility.h"

#include "baseaddress.h"
#include "baseaddressaccessible.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "boardimageaccessible.h"
#include "helpform.h"
#include "highlightaccessible.h"
#include "pciform.h"
#include "popupform.h"
#include "popupformaccessible.h"
#include "radiopanel.h"
#include "radiopanelaccessible.h"
#include "supportformsaccessible.h"
#include "techform.h"
#include "threejumper.h"
#include "threejumperaccessible.h"
#include "twojumper.h"
#include "twojumperaccessible.h"

#include <QAccessible>

namespace {

// An exact match against the name in TWidget's static meta-object; no inheritance test is made.
template <class TWidget> bool Is(const QString &className)
{
    return className == QLatin1String(TWidget::staticMetaObject.className());
}

QAccessibleInterface *CreateInterface(const QString &className, QObject *object)
{
    // The static_casts below rest on the name matching the object's class; objects that are not
    // widgets never reach them.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (Is<TBoardHighlight>(className))
        return new THighlightAccessible(static_cast<TBoardHighlight *>(object));
    if (Is<TTwoJumper>(className))
        return new TTwoJumperAccessible(static_cast<TTwoJumper *>(object));
    if (Is<TThreeJumper>(className))
        return new TThreeJumperAccessible(static_cast<TThreeJumper *>(object));
    if (Is<TBaseAddress>(className))
        return new TBaseAddressAccessible(static_cast<TBaseAddress *>(object));
    if (Is<TBoardImage>(className))
        return CreateBoardImageAccessible(static_cast<TBoardImage *>(object));
    if (Is<TRadioPanel>(className))
        return CreateRadioPanelAccessible(static_cast<TRadioPanel *>(object));
    if (Is<TPopupForm>(className))
        return CreatePopupFormAccessible(static_cast<TPopupForm *>(object));
    if (Is<THelpForm>(className))
        return CreateHelpFormAccessible(static_cast<THelpForm *>(object));
    if (Is<TTechForm>(className))
        return CreateTechFormAccessible(static_cast<TTechForm *>(object));
    if (Is<TPCIForm>(className))
        return CreatePCIFormAccessible(static_cast<TPCIForm *>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(CreateInterface);
}
