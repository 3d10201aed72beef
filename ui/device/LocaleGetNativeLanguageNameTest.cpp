/*
 * Tests the locale names from two sides: a table of exact names for chosen codes, and a long list
 * of codes that must each have some name. The first catches a wrong name, the second a missing
 * one. Both go through the public lookup and need no engine set-up.
 */
#include "ui/device/LocaleGetNativeLanguageName.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Vevidu::Game {
namespace {

// The lookup matches the whole code exactly. "zh" comes back unchanged although "zh-CN" has a
// name, and "DE-de" although "de-DE" has one, so neither a related code nor another casing stands
// in. A short name belongs to its one code as well: "es" gives the bare language, while "es-419"
// keeps its region.
TEST(LocaleGetNativeLanguageNameTest, NamesAreWrittenInTheirOwnLanguage) {
  struct Case {
    std::string code;
    std::string expected;
  };
  // Names are compared byte for byte, so the full-width parentheses of zh-HK and zh-SG count as
  // different from the plain ones used elsewhere.
  const std::vector<Case> cases = {
      // The short names of the three codes the menu shows without a region.
      {"en-US", "English"},
      {"pt-BR", "Português"},
      {"es", "Español"},
      // App codes.
      {"zh-CN", "简体中文"},
      {"zh-TW", "繁體中文"},
      {"fr", "Français"},
      {"hi-IN", "हिन्दी (भारत)"},
      {"hy", "Հայերէն"},
      {"ka", "ქართული"},
      {"my", "ဗမာ"},
      {"sw-KE", "Kiswahili (Kenya)"},
      {"sv", "Svenska"},
      {"tr", "Türkçe"},
      // Regions and scripts in the language's own words.
      {"de-DE", "Deutsch (Deutschland)"},
      {"fr-CA", "Français (Canada)"},
      {"zh-HK", "繁體中文（香港）"},
      {"zh-SG", "简体中文（新加坡）"},
      {"en-US-POSIX", "English (United States, Computer)"},
      {"ar-001", "العربية (العالم)"},
      {"es-419", "Español (Latinoamérica)"},
      {"pt-PT", "Português (Europeu)"},
      {"sr-Latn-RS", "Srpski (latinica, Srbija)"},
      {"ja", "日本語"},
      {"aa", "Qafaraf"},
      {"zu", "IsiZulu"},
      // Script-tagged Chinese codes carry English names.
      {"zh-Hans-CN", "Simplified Chinese"},
      {"zh-Hans-MO", "Simplified Chinese"},
      {"zh-Hant-TW", "Traditional Chinese"},
      {"zh-Hant-MO", "Traditional Chinese"},
      // Unknown, differently cased and empty codes.
      {"xx", "xx"},
      {"DE-de", "DE-de"},
      {"zh", "zh"},
      {"", "Europanto"},
  };
  for (const auto& c : cases) {
    // Names the code in a failure message, since every row fails at the same line.
    SCOPED_TRACE(c.code);
    EXPECT_EQ(LocaleGetNativeLanguageName::GetLocaleNameInNativeLanguage(c.code), c.expected);
  }
}

// A code without a name is returned as it is, so getting back anything else proves that the table
// has it. The wording of the name is not checked here.
TEST(LocaleGetNativeLanguageNameTest, EveryLocaleOfTheMenuHasAName) {
  // The pieces join into one string, so each piece but the last must end with its comma; without
  // it two codes would merge into one unknown code. A regional code needs its own entry even where
  // the bare language is not listed, as with be-BY and cy-GB.
  const std::string codes =
      "aa, ab, ae, af, af-NA, af-ZA, agq, ak, am, an, ar, ar-001, ar-AE, ar-BH, ar-DZ, ar-EG, ar-IQ, ar-JO, "
      "ar-KW, ar-LB, ar-LY, ar-MA, ar-OM, ar-QA, ar-SA, ar-SD, ar-SY, ar-TN, ar-YE, as, asa, av, ay, az, "
      "az-AZ, az-Cyrl, az-Cyrl-AZ, ba, bas, be-BY, bem, bez, bg, bg-BG, bh, bi, bm, bn, bn-BD, bn-IN, bo, "
      "bo-CN, bo-IN, br, brx, bs-BA, ca, ce, ceb, cgg, ch, chr, co, cr, cs, cu, cv-CV, cy-GB, da, dav, de, "
      "de-AT, de-BE, de-CH, de-DE, de-LI, de-LU, dje, dua, dv, dyo, dz, ebu, ee, ee-GH, ee-TG, el, el-CY, "
      "el-GR, en, en-AE, en-AS, en-AU, en-BB, en-BE, en-BH, en-BM, en-BW, en-BZ, en-CA, en-CH, en-DZ, "
      "en-EE, en-EG, en-GB, en-GU, en-GY, en-HK, en-ID, en-IE, en-IL, en-IN, en-JM, en-JO, en-KW, en-LT, "
      "en-LU, en-LV, en-MH, en-MO, en-MP, en-MT, en-MU, en-MY, en-NA, en-NZ, en-OM, en-PH, en-PK, en-QA, "
      "en-SA, en-SG, en-TH, en-TT, en-UM, en-US, en-US-POSIX, en-VI, en-VN, en-ZA, en-ZW, eo, es, es-419, "
      "es-AR, es-BO, es-CL, es-CO, es-CR, es-DO, es-EC, es-ES, es-GQ, es-GT, es-HN, es-MX, es-NI, es-PA, "
      "es-PE, es-PR, es-PY, es-SV, es-US, es-UY, es-VE, et, et-EE, eu-ES, ewo, fa, fa-AF, fa-IR, ff, fi, "
      "fil, fj, fo, fo-FO, fr, fr-BE, fr-BF, fr-BI, fr-BJ, fr-BL, fr-CA, fr-CD, fr-CF, fr-CG, fr-CH, fr-CI, "
      "fr-CM, fr-DJ, fr-FR, fr-GA, fr-GF, fr-GN, fr-GP, fr-GQ, fr-KM, fr-LU, fr-MA, fr-MC, fr-MF, fr-MG, "
      "fr-ML, fr-MQ, fr-MU, fr-NE, fr-RE, fr-RW, fr-SN, fr-TD, fr-TG, fr-TN, fr-YT, fy-NL, ga-IE, gd, "
      "gl-ES, gn, gsw, gu, gu-IN, guz, gv, ha, ha-GH, ha-NE, ha-NG, haw, he, hi, hi-IN, ho, hr, ht-HT, hu, "
      "hy, hz, ia, id, ie, ig, ii, ik, io, is-IS, it, it-CH, it-IT, iu, ja, jmc, jv, ka, ka-GE, kab, kam, "
      "kde, kea, kg, khq, ki, kj, kk, kl, kln, km, km-KH, kn, kn-IN, ko, kok, kr, ks, ksb, ksf, ku-TR, kv, "
      "kw, ky, la-VA, lag, lb, lg, li, ln, ln-CD, ln-CG, lo, lt, lt-LT, lu, luo, luy, lv-LV, mas, mas-KE, "
      "mas-TZ, mer, mfe, mg, mgh, mh, mi-NZ, mk, mk-MK, ml, ml-IN, mn, mn-MN, mr, ms, ms-BN, ms-MY, ms-SG, "
      "mt-MT, mua, my, na, nap-IT, naq, nb, nd, ne, ne-IN, ne-NP, ng, nl, nl-AW, nl-BE, nl-CW, nl-LU, "
      "nl-NL, nl-SX, nmg, nn, no, nr, nus, nv, ny, nyn, oc, oj, om, om-ET, om-KE, or, or-IN, os, pa, "
      "pa-Arab, pa-Arab-PK, pa-IN, pi, pl, pms-IT, ps, ps-AF, pt-AO, pt-BR, pt-GW, pt-MO, pt-MZ, pt-PT, "
      "pt-ST, qu, rm, rn, ro, ro-MD, ro-RO, rof, ru, ru-MD, ru-RU, ru-UA, rw, rwk, sa, saq, sbp, sc-IT, sd, "
      "se, seh, ses, sg, shi, shi-MA, shi-Tfng, shi-Tfng-MA, si, sk, sl, sl-SI, sm, sn, so, so-DJ, so-ET, "
      "so-KE, so-SO, sq, sr, sr-BA, sr-Latn, sr-Latn-BA, sr-Latn-ME, sr-Latn-RS, sr-ME, sr-RS, ss, st, su, "
      "sv, sv-FI, sv-SE, sw, sw-KE, sw-TZ, swc, ta, ta-IN, ta-LK, ta-SG, te, te-IN, teo, teo-KE, teo-UG, "
      "tg, th, ti, ti-ER, ti-ET, tk, tlh-KL, tn, to, tpi, tr, ts, tt, tw, twq, ty, tzm, ug, uk, ur, ur-IN, "
      "ur-PK, uz, uz-Arab, uz-Arab-AF, uz-Latn, uz-Latn-UZ, uz-UZ, vai, vai-LR, vai-Latn, vai-Latn-LR, ve, "
      "vi, vo, vun, wa, wo, xh, xog, yav, yi, yo, za, zh-CN, zh-HK, zh-Hans-CN, zh-Hans-HK, zh-Hans-MO, "
      "zh-Hant-MO, zh-Hant-TW, zh-SG, zh-TW, zu";
  std::istringstream list(codes);
  std::string code;
  while (std::getline(list, code, ',')) {
    // Splitting "aa, ab" at the comma gives "aa" and " ab", so every code but the first loses a
    // leading space. Calling front() needs a non-empty string, so the list must not have two
    // commas in a row.
    if (code.front() == ' ') code.erase(0, 1);
    // EXPECT_NE lets the loop go on after a failure, so one run reports all the codes that lack a
    // name.
    EXPECT_NE(LocaleGetNativeLanguageName::GetLocaleNameInNativeLanguage(code), code) << code;
  }
}

}  // namespace
}  // namespace Vevidu::Game
