// The game's 32 letters as they are written and typed.
#include "puzzle/puzzle.h"

// The row order sets the key numbers, row k being key k + 1, so inserting or moving a row
// renumbers other keys. Q, V and X have no row.
const PolishLetter POLISH_LETTERS[KEY_COUNT] = {
    {U'A', U'a', "A"}, {U'Ą', U'ą', "Ą"}, {U'B', U'b', "B"}, {U'C', U'c', "C"}, {U'Ć', U'ć', "Ć"},
    {U'D', U'd', "D"}, {U'E', U'e', "E"}, {U'Ę', U'ę', "Ę"}, {U'F', U'f', "F"}, {U'G', U'g', "G"},
    {U'H', U'h', "H"}, {U'I', U'i', "I"}, {U'J', U'j', "J"}, {U'K', U'k', "K"}, {U'L', U'l', "L"},
    {U'Ł', U'ł', "Ł"}, {U'M', U'm', "M"}, {U'N', U'n', "N"}, {U'Ń', U'ń', "Ń"}, {U'O', U'o', "O"},
    {U'Ó', U'ó', "Ó"}, {U'P', U'p', "P"}, {U'R', U'r', "R"}, {U'S', U's', "S"}, {U'Ś', U'ś', "Ś"},
    {U'T', U't', "T"}, {U'U', U'u', "U"}, {U'W', U'w', "W"}, {U'Y', U'y', "Y"}, {U'Z', U'z', "Z"},
    {U'Ź', U'ź', "Ź"}, {U'Ż', U'ż', "Ż"},
};

// Keys count from 1, which leaves 0 free to mean no key: Ą and ą both match row 1 and give 2,
// while Q or a blank matches no row and gives 0.
int key_of_letter(char32_t character)
{
    for (int k = 0; k < KEY_COUNT; ++k)
        if (POLISH_LETTERS[k].capital == character || POLISH_LETTERS[k].small == character)
            return k + 1;
    return 0;
}
