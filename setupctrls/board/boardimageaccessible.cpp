/*
 * Gives the board image a screen-reader interface: a graphic with one fixed name.
 */
#include "boardimageaccessible.h"

#include "boardimage.h"
#include "namedaccessible.h"

QAccessibleInterface *CreateBoardImageAccessible(TBoardImage *image)
{
    return new TNamedAccessible(image, QAccessible::Graphic,
                                [] { return QStringLiteral("Photograph of the card"); });
}
