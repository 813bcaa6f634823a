/*
 * Checks noteName on note numbers where 60 is C4: black keys come out as sharps, and octaves keep
 * counting below zero, so 0 is C-1 and -1 is B-2.
 */
#include "audio/NoteName.h"

#include <gtest/gtest.h>

using namespace vocalyte;

TEST(NoteNameTest, SharpsAndOctaves) {
    const struct {
        qint64 note;
        const char* name;
    } cases[] = {
        {60, "C4"},  {69, "A4"},  {61, "C#4"}, {47, "B2"},  {0, "C-1"},  {71, "B4"},  {72, "C5"},
        {54, "F#3"}, {37, "C#2"}, {85, "C#6"}, {11, "B-1"}, {127, "G9"}, {-1, "B-2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noteName(c.note), QString::fromLatin1(c.name)) << c.note;
    }
}
