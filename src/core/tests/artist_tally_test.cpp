// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_tally.h"

#include "artist_tally_job.h"
#include "case_name.h"
#include "path_bytes.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>
#include <stop_token>

namespace melorack {
namespace {

// Songs go in as listing entries in order; the artists are the expected rows, each a name with its
// count in parentheses.
struct TallyCase : test::NamedCase {
    QStringList songs;
    QStringList artists;
};

class ArtistTally : public testing::TestWithParam<TallyCase> {};

// Checks both overloads. A default stop token has no stop state and can never ask for a stop, so
// the second must give the full list too.
TEST_P(ArtistTally, CountsEachRunOfOneArtist) {
    EXPECT_EQ(tallyArtists(SongList(GetParam().songs)), GetParam().artists);
    EXPECT_EQ(tallyArtists(SongList(GetParam().songs), std::stop_token()), GetParam().artists);
}

// The job gives the same entries on its thread as the tally itself.
TEST_P(ArtistTally, TheJobGivesTheSameOnItsThread) {
    ArtistTallyJob job{SongList(GetParam().songs)};
    // The spy has to be connected before start(), or it could miss the signal.
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    EXPECT_EQ(finished.size(), 0) << "before start() returned";
    // Runs the event loop until the signal arrives, for at most a minute; the generous limit only
    // matters when the job hangs.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.size(), 1);
    // The first argument of the first emission, which carries the outcome.
    EXPECT_EQ(finished[0][0].value<Job::Outcome>(), Job::Outcome::Completed);
    EXPECT_EQ(job.artists(), GetParam().artists);
    EXPECT_EQ(job.error(), QString());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ArtistTally, testing::Values(
    TallyCase{"NoSongs", {}, {}},
    TallyCase{"OneSong", {"Beatles - Help"}, {"Beatles (1)"}},
    TallyCase{"LetterCaseIgnoredFirstSpellingKept",
              {"Beatles - Let It Be", "beatles - Help", "BEATLES - Yesterday"}, {"Beatles (3)"}},
    TallyCase{"UnicodeLetterCase", {"ÉDITH PIAF - Non", "Édith Piaf - La vie en rose"},
              {"ÉDITH PIAF (2)"}},
    // Composed "ö" (U+00F6) and "o" with a combining diaeresis (U+0308), as
    // files copied from different systems spell it, are one artist.
    TallyCase{"CanonicallyEqualArtists", {"Bj\u00f6rk - Army of Me", "Bjo\u0308rk - Hyperballad"},
              {"Bj\u00f6rk (2)"}},
    TallyCase{"CanonicallyEqualFirstSpellingKept", {"Bjo\u0308rk - Joga", "BJ\u00d6RK - Isobel"},
              {"Bjo\u0308rk (2)"}},
    TallyCase{"OneEntryPerRun", {"A - x", "B - y", "A - z"}, {"A (1)", "B (1)", "A (1)"}},
    TallyCase{"CommaBeforeDashEndsTheArtist", {"Smith, John - Hit", "Smith - Other"},
              {"Smith (2)"}},
    TallyCase{"CommaAfterDashIsTitle", {"Artist - Title, Live", "Artist, The - Demo"},
              {"Artist (2)"}},
    TallyCase{"OverlappingCommaAndDash", {"X, - Y", "X - Z"}, {"X (2)"}},
    TallyCase{"ArtistWithParentheses", {"Prince (Live) - Song", "Prince (Live) - Other"},
              {"Prince (Live) (2)"}},
    TallyCase{"ParenthesesDoNotMergeArtists", {"Prince (Live) - Song", "Prince - Song"},
              {"Prince (Live) (1)", "Prince (1)"}},
    TallyCase{"EmptyArtist", {" - x", " - y", "A - z"}, {" (2)", "A (1)"}},
    TallyCase{"NoDashIsAllArtist", {"Intro", "intro", "Intro - Reprise"}, {"Intro (3)"}},
    TallyCase{"NoDashButComma", {"Smith, John", "Smith - Hit"}, {"Smith (2)"}},
    TallyCase{"EmptySong", {"", " - x", "A - y"}, {" (2)", "A (1)"}},
    TallyCase{"DashWithoutSpacesIsNoBreak", {"AC-DC - x", "AC - y"}, {"AC-DC (1)", "AC (1)"}},
    // Latin-1 names: a byte that is not UTF-8 is an artist's own, and shows as U+FFFD.
    TallyCase{"UndecodableBytesThatDifferStayApart",
              {decodePathBytes("Bj\xf6rk - a"), decodePathBytes("Bj\xfcrk - b")},
              {"Bj\uFFFDrk (1)", "Bj\uFFFDrk (1)"}},
    TallyCase{"SameUndecodableBytesAreOneArtist",
              {decodePathBytes("Bj\xf6rk - a"), decodePathBytes("BJ\xf6RK - b")},
              {"Bj\uFFFDrk (2)"}},
    TallyCase{"UndecodableByteIsNotItsReplacement",
              {decodePathBytes("Bj\xf6rk - a"), "Bj\uFFFDrk - b"},
              {"Bj\uFFFDrk (1)", "Bj\uFFFDrk (1)"}}
), test::caseName<TallyCase>);
// clang-format on

TEST(ArtistTallyStop, AskedBeforehandGivesNothing) {
    // The stop is asked for before the call, so the result does not depend on timing.
    std::stop_source stop;
    stop.request_stop();
    // A stopped tally gives nullopt rather than an empty list, which is the proper result for no
    // songs, as the NoSongs case shows.
    EXPECT_EQ(tallyArtists(SongList({"A - x", "B - y"}), stop.get_token()), std::nullopt);
}

// 40000 is above 32767, the largest signed 16-bit number. The one song by Y shows that the long
// run also ends where it should.
TEST(ArtistTallyCount, IsNotLimitedTo16Bits) {
    QStringList songs(40000, QStringLiteral("X - song"));
    songs.append(QStringLiteral("Y - song"));
    EXPECT_EQ(tallyArtists(SongList(songs)), QStringList({"X (40000)", "Y (1)"}));
}

}  // namespace
}  // namespace melorack

namespace melorack {
namespace {

// These tests set the default locale, which the whole process shares, so it is put back after each
// one for the tests that follow.
class EachArtist : public testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// Here the entries are artists, not songs, and equal ones need not be neighbours. "Bo" and "bo"
// make 2, the three spellings of Ann make 3, each row keeps the spelling met first, and the rows
// come out sorted rather than in input order.
TEST_F(EachArtist, CountsEverySongOfAnArtistWhereverItLies) {
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(tallyEachArtist(SongList(QStringList{"Bo", "Ann", "bo", "Cy", "ANN", "Ann"})),
              QStringList({"Ann (3)", "Bo (2)", "Cy (1)"}));
}

// tallyArtists() would cut the first entry at its comma and count "Crosby" twice. This tally takes
// each entry whole, so two rows remain.
TEST_F(EachArtist, KeepsTheArtistsWholeWithCommasAndDashes) {
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(tallyEachArtist(SongList(QStringList{"Crosby, Stills - Nash", "Crosby"})),
              QStringList({"Crosby (1)", "Crosby, Stills - Nash (1)"}));
}

// The second name spells its last letter as "e" and a combining diaeresis. It joins the first row,
// which keeps the composed spelling.
TEST_F(EachArtist, ComparesComposedAndDecomposedAccentsAsOne) {
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(tallyEachArtist(SongList(QStringList{"Zoë", QString::fromUtf8("Zoe\u0308")})),
              QStringList({"Zoë (2)"}));
}

// The bytes E9 and E8 are not valid UTF-8 here and both show as U+FFFD, yet they must count as two
// artists, with 2 songs and 1.
TEST_F(EachArtist, KeepsArtistsApartThatDifferInBytesThatAreNotUtf8) {
    QLocale::setDefault(QLocale(QLocale::English));
    SongList artists;
    artists.appendUtf8("A\xe9");
    artists.appendUtf8("A\xe8");
    artists.appendUtf8("A\xe9");
    const QStringList rows = tallyEachArtist(artists);
    ASSERT_EQ(rows.size(), 2);
    // Both names look the same once shown, so the test looks for each row without fixing which
    // comes first.
    EXPECT_TRUE(rows.contains(QString::fromUtf8("A\uFFFD (2)")));
    EXPECT_TRUE(rows.contains(QString::fromUtf8("A\uFFFD (1)")));
}

// One locale to sort under, with the name its test gets.
struct LocaleCase : test::NamedCase {
    QLocale locale;
};

class SortedRows : public testing::TestWithParam<LocaleCase> {
protected:
    // Puts the shared default locale back, as the cases each set another.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// Numbers in numeric order, accented letters beside their plain ones, in
// the C locale too.
TEST_P(SortedRows, FollowTheCollationWithNumbers) {
    QLocale::setDefault(GetParam().locale);
    // Plain code point order would fail in three ways: "10cc" would precede "2Pac", "eels" would
    // follow "Zappa", and "Émile" would come last.
    EXPECT_EQ(tallyEachArtist(SongList(
                  QStringList{"Zappa", "10cc", "Émile", "2Pac", "Eagles", "eels", "Abba"})),
              QStringList({"2Pac (1)", "10cc (1)", "Abba (1)", "Eagles (1)", "eels (1)",
                           "Émile (1)", "Zappa (1)"}));
}

// The expected order is the same for all three locales, so the C locale must not fall back to
// comparing character codes.
INSTANTIATE_TEST_SUITE_P(Locales, SortedRows,
                         testing::Values(LocaleCase{{"English"}, QLocale(QLocale::English)},
                                         LocaleCase{{"C"}, QLocale::c()},
                                         LocaleCase{{"French"}, QLocale(QLocale::French)}),
                         test::caseName<LocaleCase>);

}  // namespace
}  // namespace melorack
