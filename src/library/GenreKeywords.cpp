/*
 * Holds the keyword tables that classifyGenre scans for a song's mood and display genre. Each is a
 * function-local static built on the first call and returned by reference. Keywords are lower-case
 * because they are matched case-sensitively against lower-cased names. They match as substrings,
 * so "emo" also occurs in "emotional".
 */
#include "library/GenreKeywords.h"

namespace vocalyte::SongImporter {

// Several keywords stand in more than one entry and a name can hold keywords of several entries, so
// the order of the entries decides the result ("sad pop" is a ballad, "indie rock" energetic).
const KeywordTable<MoodGenre>& moodKeywords() {
    // "Electropop" gives upliftingJoy, since "electro" is tried before "pop"; "Alternative" holds
    // no keyword here and falls back to chill.
    static const KeywordTable<MoodGenre> table{
        {MoodGenre::balladSad,
         {QStringLiteral("ballad"), QStringLiteral("sad"), QStringLiteral("blues"),
          QStringLiteral("melanchol"), QStringLiteral("slow"), QStringLiteral("emo"),
          QStringLiteral("requiem")}},
        {MoodGenre::upliftingJoy,
         {QStringLiteral("dance"), QStringLiteral("edm"), QStringLiteral("electro"), QStringLiteral("house"),
          QStringLiteral("techno"), QStringLiteral("disco"), QStringLiteral("funk"), QStringLiteral("party"),
          QStringLiteral("gospel"), QStringLiteral("uplift"), QStringLiteral("happy"), QStringLiteral("joy"),
          QStringLiteral("reggae"), QStringLiteral("afrobeat")}},
        {MoodGenre::popEnergetic,
         {QStringLiteral("pop"), QStringLiteral("rock"), QStringLiteral("metal"), QStringLiteral("punk"),
          QStringLiteral("hip hop"), QStringLiteral("hip-hop"), QStringLiteral("hiphop"),
          QStringLiteral("rap"), QStringLiteral("trap"), QStringLiteral("k-pop"), QStringLiteral("kpop"),
          QStringLiteral("dubstep"), QStringLiteral("energetic"), QStringLiteral("workout")}},
        {MoodGenre::chill,
         {QStringLiteral("chill"), QStringLiteral("lo-fi"), QStringLiteral("lofi"), QStringLiteral("r&b"),
          QStringLiteral("rnb"), QStringLiteral("soul"), QStringLiteral("jazz"), QStringLiteral("ambient"),
          QStringLiteral("acoustic"), QStringLiteral("indie"), QStringLiteral("folk"), QStringLiteral("neo"),
          QStringLiteral("classical"), QStringLiteral("downtempo")}},
    };
    return table;
}

const KeywordTable<DisplayGenre>& displayGenreKeywords() {
    // "Indie Pop" gives rock because the rock entry comes before pop, and "Country Rap" gives
    // hipHop because that entry is first. "Blues" gives jazz here, while the mood table makes it
    // balladSad.
    static const KeywordTable<DisplayGenre> table{
        {DisplayGenre::hipHop,
         {QStringLiteral("hip hop"), QStringLiteral("hip-hop"), QStringLiteral("hiphop"),
          QStringLiteral("rap"), QStringLiteral("trap"), QStringLiteral("drill")}},
        {DisplayGenre::country,
         {QStringLiteral("country"), QStringLiteral("bluegrass"), QStringLiteral("americana")}},
        {DisplayGenre::classical,
         {QStringLiteral("classical"), QStringLiteral("orchestra"), QStringLiteral("opera"),
          QStringLiteral("baroque"), QStringLiteral("symphony"), QStringLiteral("chamber")}},
        {DisplayGenre::jazz,
         {QStringLiteral("jazz"), QStringLiteral("blues"), QStringLiteral("swing"), QStringLiteral("bebop"),
          QStringLiteral("bossa")}},
        {DisplayGenre::rock,
         {QStringLiteral("rock"), QStringLiteral("metal"), QStringLiteral("punk"), QStringLiteral("grunge"),
          QStringLiteral("alternative"), QStringLiteral("indie")}},
        {DisplayGenre::pop,
         {QStringLiteral("pop"), QStringLiteral("dance"), QStringLiteral("electro"), QStringLiteral("edm"),
          QStringLiteral("house"), QStringLiteral("techno"), QStringLiteral("disco"), QStringLiteral("r&b"),
          QStringLiteral("rnb"), QStringLiteral("soul"), QStringLiteral("funk"), QStringLiteral("k-pop"),
          QStringLiteral("kpop")}},
    };
    return table;
}

} // namespace vocalyte::SongImporter
