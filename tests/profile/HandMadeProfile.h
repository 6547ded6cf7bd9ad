/*
 * Holds one player profile twice, as readable JSON and as the encrypted file text made from it by
 * other tools. Tests write the encrypted form to disk to check that the game can read a file it
 * did not produce, and use the JSON as a base for damaged variants. The two constants must
 * describe the same record: a change to the JSON calls for encrypting it again. Both are inline,
 * so several test sources can include the header and share one definition.
 */
#pragma once
// A profile written without the game: the JSON below was typed by hand and encrypted with OpenSSL,
//   printf '%s' "$JSON" | openssl enc -des-cbc -provider legacy -provider default
//       -K 527a37784b643275 -iv 527a37784b643275 -base64 -A
// (key "Rz7xKd2u"), and the result checked by decrypting it with Python's cryptography package.
namespace vk::test {

// Many values differ from a new record's defaults, so a field that was skipped shows up: music is
// false instead of true, money 12345 instead of 500, gems 77 instead of 30. Some test number
// widths: 4000000000 is above the signed 32-bit limit of 2147483647 but fits an unsigned one, and
// the tick counts need 64 bits. The "ë" is more than one byte in UTF-8, so this source must stay
// UTF-8 for the text to match its encrypted form. Other tests search for exact pieces of this
// text, so spacing and field order matter too.
inline constexpr const char* kHandMadeProfileJson =
    R"JSON({"music":false,"sound":true,"displayedInterstitialAdsNumber":7,"watchedV4VCAdsNumber":2,"completedGamesNumber":41,"gameRestarts":9,"gameRuns":12,"levelsCompleted":33,"gameRated":true,"adsDisabled_IAP":false,"allLevelsUnlocked_IAP":false,"money":12345,"gems":77,"playerName":"Zoë","userId":"u-42","saveDate":"03/14/2025 09:26:53","RODOAccepted":true,"showNewTagOnKillingSpreeGameMode":false,"showNewTagOnBombsGameMode":true,"displayedAdsDiscounts":1,"totalPlayTime":{"_hours":2,"_minutes":5,"_seconds":40},"achievements":[{"GPGSName":"first_blood","GPGSId":"CgkI_ach1","revealed":true,"completionValue":1.0,"valueNeededToUnlock":1.0,"lastSaved":"03/14/2025 09:20:00"},{"GPGSName":"ricochet_master","GPGSId":"CgkI_ach2","revealed":false,"completionValue":12.5,"valueNeededToUnlock":50.0,"lastSaved":""}],"lootBoxesInInventory":{"lootBoxes":[{"slotId":1,"state":1,"lootBoxType":2,"openingsCountWhenClickedToUnbox":4000000000,"unboxingBeginTime":638776000000000000}]},"lootBoxesOpenCounter":{"openingCounters":[{"lootBoxType":1,"openCount":3},{"lootBoxType":3,"openCount":1}]},"unlockedSkinsNames":["skin_012_gun","skin_003_body"],"equippedSkins":[{"type":3,"name":"skin_012_gun"},{"type":2,"name":"skin_003_body"}],"dailyBonusSaveData":{"firstLoginDateTicks":638700000000000000,"lastLoginDateTicks":638776000000000000,"daysCollected":17},"visitedBonusLevels":[{"gameMode":1,"levelIds":[0,1]},{"gameMode":2,"levelIds":[0]}]})JSON";

// The compiler joins the adjacent pieces into one string without line breaks, matching the
// single-line output that -A asks for. Where the pieces are split has no meaning, but their order
// and every character do. Tests also compare this text with what is left on disk after a failed
// load, so it serves both as input and as the expected bytes.
inline constexpr const char* kHandMadeProfileFile =
    "QYejR1vrFwGfIc6LncosleSijxuDUAsyPiMS/zg07vkIUl4fO+/xlxgDLQZBds6njbMhztRHK2glfoq4yWxBX9siCgo7zq1Q"
    "2ozyqQyfA+PQqxXiN+yj5YcYj32MIwqpvVl1tCxC/ASGAnzJHz6tUvJPGdOPi3QcOLjuygHD6UInZ9zSGj8DO0MuOHTjXXGF"
    "FoHmcFMbhbRs431bG70S0X5s6gsUCvTmzxYcswRmWuyxnAQsK6dFr/KQhggqXKj/BXhMG0FxVnrWIMAvh9NqhlqDJaRKv9Ev"
    "CstPsrwRDjoHwF2dYuogJOXfAhAhVrDBVJqPbKf5gbO40QHq6cV+BivIRas3/vF1qkZt7Fu+oPbmCik/Ma065MJiQWQa8wqa"
    "QT1juPJ49HTk1X72mcTDalPbdg6+dg/svq+7oNcgFb54q7AB2VFgoFFiE1R6i1/jFSfiZWNZI4xgiXogVM6NU9O7DLsiJyw4"
    "xl3ebbgY9hVabkOGe5nuwdurghNZ5iovpXhXim7PMQP4LN8bsIwKr3gtnROEW9hN85BhqsJNYhvOShtwufvg8LqlElBoQGN/"
    "aTpO6bJynVAseLfKVS7vWOMPwdo4vTdVvTo2SxPuCz+k8+iBMWiSnjfOWXPVM/Jopr55/MLkSBac2+hDtnWyOyoNBfjXoqji"
    "7dffKeoPTBJOgjRdXM8kkS60IAOWm92eaHfOrAkA8BkoX+PpNu86YJGHYheWT3l+9JpHcFP9ocEqspcCD6/1dDQEj98Evgwz"
    "2TLeQe9CVvIK/3GVmsH1/uqXSzNSvqHm5pgP8X2ktSaYLTS4HkcRUGjXUB7Xa0TfhkMO8NgV7mcoXGcTKOWA+IKZSjyZp4/S"
    "62qgwp3NlhmqiGoe9YuOh/Z3I96K1fwCKA4381WkjQMs53OaM5ModYtjF7JzmcVgL3sQE06G+K65gXAeaySaJucqtbeFW/zn"
    "UMvow/1Sol8HqiVEaflvCJEk31VIcxQwcfOJ5Fn0n7YzfruUKM38jeza/TKtymrzjwMIFNqfMDYq0r2ncZae4gMX55x1mBJD"
    "ZnmT82UgVo+e0O1/PVqZohT6wrPLtFD9IXtqLidD1ZetAGf3V4aTLVhRL2y3KKOcqDG9118c3Z2aqN7tQOrDuqPPr0q92EBs"
    "XYKPCUPeJQ6k1kwhQVOQTS52rUJcTzA19PSrkrWtcHWSHBPkX/HXe09L/Y8XI9mPnwNiT/OWKimmnmwXfFGR+RqKJE8qoK15"
    "+msgcbIdoPenBytLxeA8cqAnOS5Ll5JKkh2NElxm5TuGaLpZxUIIMYFEg3aJA04p24Z3So+DrxGSpaKGQH2pTZyGI4Cf6xTR"
    "up+8kqA+a6dpBJRfHVAQSWvbDxqhnHnvbQMX2/TdpvzApnTsGq2K4n93vSNH7nbzP0c+prTUWl+gcduzGcQ+CjPcrp/gjxZO"
    "W9p5qRVxtOgLBGBpDaptbfjMUIEPMemAhU3Vd6qBDczXq0BTg3q27fCr1U1oOlSGMizzWkQ8Qf67uuUJl2ycXsZJj8EOIfFl"
    "Nl4179edPlmNn/kNY/HYXzVn0J1YV98cZzdM+DE7Q0lrl5vnxraa6EyrV9Zr054aW7ei57K9mtGrt6nbJsjVA+Ydi0QD4quy"
    "zprhmQYnQvx+zpTaBrg2swpxhHC5rbJ67e1wbGV6uI2LNG/fiLTJUVQ9Dsyfm8PZ8xNwRZGHGvZwUce3iW+RNnU8EcFAjaqk"
    "dT/yTm1K1hUZQfL6rNKYdJ0ruC3ZnVaBrtvsSbXUXHocujtSTWg0jjrZQlIxp4LS4JNjd+E+04gyOyPBspyq9w0jI0rps2Nw"
    "obepe2C278YIeIPar//udxGt8Dr200u663XKdXoFfGcT+a8B17h58Al6nLFdz7nvkC2RRzivIVk=";

}  // namespace vk::test
