#include "screens/CLang.h"

#include "layouts/Invariants.h"
#include "screens/CMain.h"

#include <algorithm>
#include <initializer_list>

namespace {

using Texts = CLang::Texts;
using Field = std::string_view Texts::*;
using layouts::invariants::require;

/// A language as the first error names it: the one whose text is empty or missing, "every" for a text that
/// every language shows alike, or "none" for a text too many. Nameless where nothing is amiss.
struct Language {
    consteval Language() = default;
    consteval explicit Language(std::string_view szGiven) { std::ranges::copy(szGiven, aName); }
    consteval bool isNamed() const { return aName[0] != 0; }

    char aName[24]{};
};

/// The first language whose text is empty or missing in `aGiven`, or "none" for a text too many. The texts
/// go by their place, so a row with a text too few names the last language, whichever text was left out.
consteval Language languageWithoutItsText(std::initializer_list<std::string_view> aGiven) {
    const auto iEmptyOrMissing =
        std::ranges::find_if(aGiven, [](std::string_view szText) { return szText.empty(); }) - aGiven.begin();
    if (static_cast<std::size_t>(iEmptyOrMissing) < CLang::s_aLanguages.size())
        return Language(CLang::s_aLanguages[static_cast<std::size_t>(iEmptyOrMissing)]);
    return aGiven.size() > CLang::s_aLanguages.size() ? Language("none: a text too many") : Language();
}

/// A text in each language, in the order of `s_aLanguages`. A row with a text too few or too many, or with
/// an empty one, does not build, and the first error names it and the language (see
/// `EachLanguageNeedsOneTextThatIsNotEmpty`).
struct Translated {
    consteval Translated(Field oText, std::initializer_list<std::string_view> aGiven)
        : oField(oText), oAmiss(languageWithoutItsText(aGiven)) {
        if (!oAmiss.isNamed())
            std::ranges::copy(aGiven, aTexts.begin());
    }

    Field oField;
    std::array<std::string_view, CLang::s_aLanguages.size()> aTexts{};
    Language oAmiss; ///< Nameless when each language has one text, and none of them is empty.
};

/// A text that every language shows alike, which is not empty either.
struct Untranslated {
    consteval Untranslated(Field oText, std::string_view szGiven)
        : oField(oText), szText(szGiven), oAmiss(szGiven.empty() ? Language("every") : Language()) {}

    Field oField;
    std::string_view szText;
    Language oAmiss; ///< Nameless when the text is not empty.
};

// The texts are shown as they stand here, with their letter case and trailing blanks.
// clang-format off
constexpr auto TRANSLATED = std::to_array<Translated>({
    {&Texts::TEXT_OPTIONS,
     {"OPTIONS", "OPZIONI", "OPTIONS", "OPCIÓN", "OPÇÕES", "OPTIONEN", "OPTIES"}},
    {&Texts::TEXT_PACK_BASE1,
     {"BASE 1", "BASE 1", "BASE 1", "BASE 1", "BASE 1", "BASE 1", "BASEREN 1"}},
    {&Texts::TEXT_PACK_BASE2,
     {"BASE 2", "BASE 2", "BASE 2", "BASE 2", "BASE 2", "BASE 2", "BASEREN 2"}},
    {&Texts::TEXT_PACK_PACK1,
     {"PACK 1", "PACCHETTO 1", "PACK 1", "PAQUETE 1", "PACK 1", "PAK 1", "PACK 1"}},
    {&Texts::TEXT_PACK_WONDER,
     {"SEVEN WONDERS", "LE SETTE MERAVIGLIE", "SEPT MERVEILLES", "SIETE MARAVILLAS", "SETE MARAVILHAS", "SIEBEN WUNDER", "ZEVEN WONDEREN"}},
    {&Texts::TEXT_PACK_WINTER,
     {"WINTER", "INVERNO", "HIVER", "INVIERNO", "INVERNO", "WINTER", "WINTER"}},
    {&Texts::TEXT_SURE_BUY,
     {"DO YOU REALLY WANT TO BUY THIS ITEM?", "VUOI DAVVERO COMPRARE QUESTO ARTICOLO?", "VOULEZ-VOUS VRAIMENT ACHETER CET ARTICLE?", "Está seguro de querer comprar este artículo?", "Você realmente quer para comprar este item?", "SIE wirklich wollen diesen Artikel kaufen?", "WIL JE ECHT HET KOPEN?"}},
    {&Texts::TEXT_OOPS,
     {"OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!"}},
    {&Texts::TEXT_SCORE,
     {"SCORE", "PUNTEGGIO", "SCORE", "MARCADOR", "ESCORE", "PARTITUR", "PARTITUUR"}},
    {&Texts::TEXT_MSG_EXIT_FROM_GAME,
     {"DO YOU REALLY WANT TO LEAVE THE GAME?", "SEI SICURO DI USCIRE DAL GIOCO?", "VOULEZ-VOUS LAISSER LE JEU?", "¿SEGURO QUE DEJA EL JUEGO?", "VOCÊ QUER SAIR DO JOGO?", "WOLLEN SIE DAS SPIEL VERLASSEN?", "WIL JE HET SPEL TE VERLATEN?"}},
    {&Texts::TEXT_CHOOSE_LAYOUT,
     {"CHOOSE A LAYOUT", "SCEGLI UN LIVELLO", "CHOISISSEZ UNE LAYOUT ", "ELIGE UN ESQUEMA", "ESCOLHA UM LAYOUT", "WÄHLEN SIE EIN LAYOUT", "KIES EEN LAYOUT"}},
    {&Texts::TEXT_DIFF_0,
     {"EASY", "FACILE", "FACILE", "FÁCIL", "FÁCIL", "LEICHT", "EENVOUDIG"}},
    {&Texts::TEXT_DIFF_1,
     {"MEDIUM", "MEDIO", "MOYENNE", "MEDIANO", "MÉDIO", "MITTEL", "GEMIDDELD"}},
    {&Texts::TEXT_DIFF_2,
     {"HARD", "DIFFICILE", "DIFFICILE", "DIFÍCIL", "DIFÍCIL ", "HART", "HARDE"}},
    {&Texts::TEXT_CONGRATULATIONS,
     {"CONGRATULATIONS!", "CONGRATULAZIONI!", "FÉLICITATIONS!", "CONGRATULACIONES!", "PARABÉNS!", "GLÜCKWÜNSCHE!", "GEFELICITEERD!"}},
    {&Texts::TEXT_COINS_EARNED,
     {"COINS EARNED:", "CREDITI GUADAGNATI", "PIÈCES GAGNÉES", "CRÉDITOS GANADOS", "OS CRÉDITOS OBTIDOS", "MÜNZEN VERDIENT", "MUNTEN VERDIEND"}},
    {&Texts::TEXT_LAYOUT_CLASSIC,
     {"CLASSIC", "CLASSICO", "CLASSIQUE", "CLÁSICO", "CLÁSSICO", "KLASSIKER", "KLASSIEK"}},
    {&Texts::TEXT_LAYOUT_MONUMENT,
     {"MONUMENT", "MONUMENTO", "MONUMENT", "MONUMENTO", "MONUMENTO", "DENKMAL", "MONUMENT"}},
    {&Texts::TEXT_LAYOUT_PYRAMIDS,
     {"PYRAMIDS", "PIRAMIDI", "PIRAMIDE", "PIRÁMIDE", "PIRÂMIDE", "PYRAMIDE", "PIRAMIDE"}},
    {&Texts::TEXT_LAYOUT_ARENA,
     {"ARENA", "ARENA", "ARÉNE", "ARENA", "ARENA", "ARENA", "ARENA"}},
    {&Texts::TEXT_LAYOUT_ARROW,
     {"ARROW", "FRECCIA", "FLÉCHE", "FLECHA", "FLECHA", "PFEIL", "PIJL"}},
    {&Texts::TEXT_LAYOUT_CIRCLE,
     {"CIRCLE", "CERCHIO", "CERCLE", "CÍRCULO", "CÍRCULO", "KREIS", "CIRKEL"}},
    {&Texts::TEXT_LAYOUT_COLOSSUS,
     {"COLOSSUS", "COLOSSO", "COLOSSE", "COLOSO", "COLOSSO", "KOLOSS", "KOLOSSUS"}},
    {&Texts::TEXT_LAYOUT_FIGHTER,
     {"TILE FIGHTER", "TILE FIGHTER", "CHASSEUR TIE", "TILE FIGHTER", "TILE FIGHTER", "TILE FIGHTER", "TILE FIGHTER"}},
    {&Texts::TEXT_LAYOUT_FIR_TREE,
     {"FIR TREE", "ABETE", "SAPIN", "ABETO", "ABETO", "TANNE", "SPARRENBOOM"}},
    {&Texts::TEXT_LAYOUT_FORTRESS,
     {"FORTRESS", "FORTEZZA", "FORTERESSE", "FORTALEZA", "FORTALEZA", "FESTUNG", "VESTING"}},
    {&Texts::TEXT_LAYOUT_FOUR,
     {"FOUR", "QUATTRO", "QUATRE", "CUATRO", "QUATRO", "VIER", "VIER"}},
    {&Texts::TEXT_LAYOUT_RUINS,
     {"RUINS", "ROVINE", "RUINES", "RUINAS", "ruínas", "RUINEN", "ruïnes"}},
    {&Texts::TEXT_LAYOUT_HEART,
     {"HEART", "CUORE", "cœur", "corazón", "coração", "HERZ", "HART"}},
    {&Texts::TEXT_LAYOUT_HANGING_GARDENS,
     {"HANGING GARDENS", "GIARDINI PENSILI", "JARDINS SUSPENDUS", "JARDINES COLGANTES", "JARDINS SUSPENSOS", "HäNGENDE GÄRTEN", "HANGENDE TUINEN"}},
    {&Texts::TEXT_LAYOUT_HOT_CHOCOLATE,
     {"HOT CHOCOLATE MUG", "TAZZA DI CIOCCOLATO", "TASSE DE CHOCOLAT", "TAZA DE CHOCOLATE", "CANECA DO CHOCOLATE", "SCHOKOLADEN-BECHER", "CHOCOLADE MOK"}},
    {&Texts::TEXT_LAYOUT_HOURGLASS,
     {"HOURGLASS", "CLESSIDRA", "SABLIER", "RELOJ DE ARENA", "AMPULHETA", "SANDUHR", "ZANDLOPER"}},
    {&Texts::TEXT_LAYOUT_ICE_SKATE,
     {"ICE SKATE", "PATTINO", "PATIN", "PATIN DE HIELO", "PATIM", "SCHLITTSCHUH", "SCHAATSEN"}},
    {&Texts::TEXT_LAYOUT_LETTERS,
     {"K T", "K T", "K T", "K T", "K T", "K T", "K T"}},
    {&Texts::TEXT_LAYOUT_LIGHTHOUSE,
     {"LIGHTHOUSE", "FARO", "PHARE", "FARO", "FAROL", "Pharos", "PHAROS"}},
    {&Texts::TEXT_LAYOUT_MAUSOLEUM,
     {"MAUSOLEUM", "MAUSOLEO", "MAUSOLÉE", "MAUSOLEO", "MAUSOLÉU", "MAUSOLEUM", "MAUSOLEUM"}},
    {&Texts::TEXT_LAYOUT_TEMPLE,
     {"TEMPLE", "TEMPIO", "TEMPLE", "TEMPLO", "TEMPLO", "TEMPEL", "TEMPEL"}},
    {&Texts::TEXT_LAYOUT_ARTEMIS_TEMPLE,
     {"ARTEMIS TEMPLE", "TEMPIO DI ARTEMIDE", "TEMPLE D'ARTÉMIS", "TEMPLO DE ARTEMISA", "TEMPLO DE ÁRTEMIS", "TEMPEL DER ARTEMIS", "TEMPEL VAN ARTEMIS"}},
    {&Texts::TEXT_LAYOUT_GREAT_PYRAMID,
     {"GREAT PYRAMID", "PIRAMIDE", "PIRAMIDE", "PIRÁMIDE", "PIRÂMIDE", "PYRAMIDE", "PIRAMIDE"}},
    {&Texts::TEXT_LAYOUT_SHIP,
     {"SHIP", "BARCA A VELA", "BATEAU À VOILE", "VELERO", "BARCO À VELA", "SEGELBOOT", "ZEILBOOT"}},
    {&Texts::TEXT_LAYOUT_SNOWFLAKE,
     {"SNOWFLAKE", "FIOCCO DI NEVE", "FLOCON DE NEIGE", "COPO DE NIEVE", "FLOCO DE NEVE", "SCHNEEFLOCKE", "SNEEUWVLOK"}},
    {&Texts::TEXT_LAYOUT_SNOWMAN,
     {"SNOWMAN", "PUPAZZO DI NEVE", "BONHOMME DE NEIGE", "MUÑECO DE NIEVE", "BONECO DE NEVE", "SCHNEEMANN", "SNEEUWMAN"}},
    {&Texts::TEXT_LAYOUT_SPIDER,
     {"SPIDER", "RAGNO", "ARAIGNÉE", "ARAÑA", "ARANHA", "SPINNE", "SPIN"}},
    {&Texts::TEXT_LAYOUT_UMBRELLA,
     {"UMBRELLA", "OMBRELLO", "PARAPLUIE", "PARAGUAS", "GUARDA-CHUVA", "REGENSCHIRM", "PARAPLU"}},
    {&Texts::TEXT_LAYOUT_THE_WALL,
     {"THE WALL", "IL MURO", "LE MUR", "LA PARED", "A PAREDE", "DIE WAND", "DE MUUR"}},
    {&Texts::TEXT_LAYOUT_WEST,
     {"WEST", "OVEST", "OUEST", "OESTE", "OESTE", "WESTEN", "WEST"}},
    {&Texts::TEXT_LAYOUT_ZEUS,
     {"STATUE OF ZEUS", "STATUA DI ZEUS", "STATUE DE ZEUS", "ESTATUA DE ZEUS", "ESTÁTUA DE ZEUS", "ZEUS-STATUE", "BEELD VAN ZEUS"}},
});

// No screen shows these, so every language has them in english.
constexpr auto UNTRANSLATED = std::to_array<Untranslated>({
    {&Texts::TEXT_LOGIN, "LOGIN"},
    {&Texts::TEXT_SOCIAL, "SOCIAL"},
    {&Texts::TEXT_STORE, "STORE"},
    {&Texts::TEXT_VIDEO, "VIDEO"},
    {&Texts::TEXT_GOOGLE, "GOOGLE"},
    {&Texts::TEXT_FACEBOOK, "FACEBOOK"},
    {&Texts::TEXT_ACHIEVEMENTS, "ACHIEVEMENTS"},
    {&Texts::TEXT_LEADERBOARD, "LEADERBOARD"},
    {&Texts::TEXT_PLAY, "PLAY"},
    {&Texts::TEXT_CREDITS, "CREDITS"},
    {&Texts::TEXT_EXIT, "EXIT"},
    {&Texts::TEXT_HINT, "HINT"},
    {&Texts::TEXT_TIME, "TIME"},
    {&Texts::TEXT_BONUS_TIME, "BONUS TIME"},
    {&Texts::TEXT_BONUS, "BONUS"},
    {&Texts::TEXT_BONUS_SCORE, "BONUS SCORE"},
    {&Texts::TEXT_SKIP, "SKIP"},
    {&Texts::TEXT_RETRY, "RETRY"},
    {&Texts::TEXT_HELP, "HELP"},
    {&Texts::TEXT_AVAILABLE_COUPLES, "AVAILABLE COUPLES"},
    {&Texts::TEXT_SHUFFLE, "SHUFFLE"},
    {&Texts::TEXT_RESTART, "RESTART"},
    {&Texts::TEXT_FINAL_SCORE, "FINAL SCORE"},
    {&Texts::TEXT_HELP_1, "MATCH NOT-BLOCKED PAIRS OF EQUAL TILES AND REMOVE THEM FROM THE BOARD."},
    {&Texts::TEXT_HELP_2, "TRY TO MATCH TILES WITHIN BONUS TIME TO GAIN MORE POINTS!"},
    {&Texts::TEXT_YES, "YES"},
    {&Texts::TEXT_NO, "NO"},
    {&Texts::TEXT_TITLE_EXIT_FROM_GAME, "WARNING"},
    {&Texts::TEXT_LOADING, "PLEASE WAIT..."},
    {&Texts::TEXT_NO_MORE_TILES, "NO MORE TILES SELECTABLE"},
    {&Texts::TEXT_ERR_CALL_TITLE, "CONNECTION ERROR"},
    {&Texts::TEXT_ERR_CALL_MSG, "UNABLE TO CONNECT TO THE SERVER TO EXECUTE THE REQUIRED OPERATION!"},
    {&Texts::TEXT_LAYOUT_MAC, "MAC"},
});
// clang-format on

// `Texts` holds nothing but texts, so its size counts them.
static_assert(TRANSLATED.size() + UNTRANSLATED.size() == sizeof(Texts) / sizeof(std::string_view),
              "each field of CLang::Texts has a row, in TRANSLATED or UNTRANSLATED");

/// A row whose texts are not whole, and the language that it fails.
struct Amiss {
    Field oField = nullptr;
    Language oLanguage;
};

/// The first row whose texts are not whole, or nothing if every row's are.
consteval Amiss firstRowWithoutItsTexts() {
    for (const Translated& oRow : TRANSLATED)
        if (oRow.oAmiss.isNamed())
            return {oRow.oField, oRow.oAmiss};
    for (const Untranslated& oRow : UNTRANSLATED)
        if (oRow.oAmiss.isNamed())
            return {oRow.oField, oRow.oAmiss};
    return {};
}
constexpr Amiss FIRST_AMISS = firstRowWithoutItsTexts();

/// Defined for no row, so that the first row whose texts are not whole stops the compiler, whose first error
/// names it and the language: "incomplete type
/// EachLanguageNeedsOneTextThatIsNotEmpty<&CLang::Texts::TEXT_HINT, Language{"french"}>".
template <Field oRow, Language oLanguage>
struct EachLanguageNeedsOneTextThatIsNotEmpty;
template <>
struct EachLanguageNeedsOneTextThatIsNotEmpty<nullptr, Language{}> {};
struct EveryRowIsWhole : EachLanguageNeedsOneTextThatIsNotEmpty<FIRST_AMISS.oField, FIRST_AMISS.oLanguage> {};

consteval bool noTextHasTwoRows() {
    std::array<Field, TRANSLATED.size() + UNTRANSLATED.size()> aFields{};
    const auto oUntranslated = std::ranges::transform(TRANSLATED, aFields.begin(), &Translated::oField).out;
    std::ranges::transform(UNTRANSLATED, oUntranslated, &Untranslated::oField);
    for (auto oField = aFields.begin(); oField != aFields.end(); ++oField)
        require(std::find(aFields.begin(), oField, *oField) == oField, "no text has two rows");
    return true;
}
static_assert(noTextHasTwoRows());

} // namespace

void CLang::setLanguage(std::string_view szLang) {
    constexpr std::array aSetters{_setLang0, _setLang1, _setLang2, _setLang3,
                                  _setLang4, _setLang5, _setLang6};
    static_assert(aSetters.size() == s_aLanguages.size());

    const auto* oKnown = std::ranges::find(s_aLanguages, szLang);
    const auto iLanguage =
        oKnown == s_aLanguages.end() ? 0 : static_cast<std::size_t>(oKnown - s_aLanguages.begin());
    CMain::s_szLang = s_aLanguages[iLanguage];
    aSetters[iLanguage]();
}

void CLang::_setLang(std::size_t iLanguage) {
    for (const Translated& oRow : TRANSLATED)
        s_oTexts.*oRow.oField = oRow.aTexts[iLanguage];
    for (const Untranslated& oRow : UNTRANSLATED)
        s_oTexts.*oRow.oField = oRow.szText;
}
