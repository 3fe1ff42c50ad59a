#pragma once
// The card photograph for a screen reader: a graphic that holds the rings.

class QAccessibleInterface;
class TBoardImage;

QAccessibleInterface *CreateBoardImageAccessible(TBoardImage *image);
