// TNewGameDialog: the modal box that sets up a new game's seats and grid size.
#pragma once

#include <array>

#include "game/Game.h"
#include "vcl/Forms.h"

// Writes its choices through the pointers given at construction; it reads none of them. Cancel
// (its button or Escape) sets the player count to 0 and writes nothing else. Ok writes, in this
// order: the player count, the four names (the first nine bytes of each text, zero-padded; the
// tenth byte is the caller's), the colours, the types, the grid width and the grid height. A grid
// size that is not a whole number, or lies outside MinGridSize..MaxGridSize, is shown in the error
// box and ends Ok there with the dialog still open; an out-of-range size is not written.
class TNewGameDialog : public TForm {
public:
    TNewGameDialog(int* playerCount, char* name1, char* name2, char* name3, char* name4,
                   int* colours, int* types, int* gridWidth, int* gridHeight, TForm* owner);

    // Set last by an Ok that wrote everything; false after Cancel, the close box or a refused Ok.
    bool Completed() const { return Done; }

    void OkClick(TObject* Sender);
    void CancelClick(TObject* Sender);
    void P2GameClick(TObject* Sender);
    void P3GameClick(TObject* Sender);
    void P4GameClick(TObject* Sender);
    void Changed(TObject* Sender);

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TRadioButton* P2Game;
    TRadioButton* P3Game;
    TRadioButton* P4Game;
    TEdit* P1Name;
    TEdit* P2Name;
    TEdit* P3Name;
    TEdit* P4Name;
    TListBox* P1ColourList;
    TListBox* P2ColourList;
    TListBox* P3ColourList;
    TListBox* P4ColourList;
    TListBox* P1Type;
    TListBox* P2Type;
    TListBox* P3Type;
    TListBox* P4Type;
    TEdit* GridWidth;
    TEdit* GridHeight;
    TButton* Ok;
    TButton* Cancel;

private:
    void EnableColumn(int column, bool enabled);
    bool ReadGridSize(const TEdit* edit, const char* message, int* out);

    // The four seats' controls and outputs, column by column.
    std::array<TEdit*, 4> NameEdits;
    std::array<TListBox*, 4> ColourLists;
    std::array<TListBox*, 4> TypeLists;
    std::array<char*, 4> Names;

    int* PlayerCount;
    int* Colours;
    int* Types;
    int* GridWidthOut;
    int* GridHeightOut;
    bool Done = false;
};
