#pragma once
// What the board image asks of the ring at which its guided tour starts. The board
// knows its rings only through this: it lies beneath them and must not depend on them.

class TBoardRing
{
public:
    // The tour starts here: the pointer's way in, a click and out again, so that the
    // ring's popup opens, pinned, and stays. `wParam` is the tour message's.
    virtual void StartTourHere(int wParam) = 0;

protected:
    ~TBoardRing() = default;
};
