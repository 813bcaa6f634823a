/*
 * Holds the fixed list of selectable avatars, each an index, an emoji string and a display name,
 * built once on first use and shared by reference.
 */
#include "game/Avatar.h"

namespace vocalyte {

namespace {

QString emojiOf(std::initializer_list<char32_t> codePoints) {
    QString emoji;
    for (char32_t codePoint : codePoints) {
        // Each code point is appended in turn, so an entry made of several code points, such as a
        // joined sequence, becomes one string.
        emoji += QString::fromUcs4(&codePoint, 1);
    }
    return emoji;
}

} // namespace

const std::vector<Avatar>& Avatar::all() {
    static const std::vector<Avatar> avatars{
        {0, emojiOf({0x1F47D}), QStringLiteral("Alien")},
        {1, emojiOf({0x1F916}), QStringLiteral("Robot")},
        {2, emojiOf({0x1F47E}), QStringLiteral("Space Invader")},
        {3, emojiOf({0x1F9D1, 0x200D, 0x1F680}), QStringLiteral("Astronaut")},
        {4, emojiOf({0x1F431}), QStringLiteral("Cat")},
        {5, emojiOf({0x1F436}), QStringLiteral("Dog")},
        {6, emojiOf({0x1F98A}), QStringLiteral("Fox")},
        {7, emojiOf({0x1F43C}), QStringLiteral("Panda")},
        {8, emojiOf({0x1F438}), QStringLiteral("Frog")},
        {9, emojiOf({0x1F419}), QStringLiteral("Octopus")},
        {10, emojiOf({0x1F984}), QStringLiteral("Unicorn")},
        {11, emojiOf({0x1F435}), QStringLiteral("Monkey")},
    };
    return avatars;
}

} // namespace vocalyte
