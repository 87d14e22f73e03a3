#include "screens/CLang.h"

#include "engine/ProcessState.h"
#include "screens/CMain.h"

#include <algorithm>

namespace {

struct Translated {
    std::string_view* oField;
    std::array<std::string_view, CLang::s_aLanguages.size()> aTexts; ///< In the order of `s_aLanguages`.
};

struct Untranslated {
    std::string_view* oField;
    std::string_view szText;
};

// The texts are shown as they stand here, with their letter case and trailing blanks.
// clang-format off
constexpr auto TRANSLATED = std::to_array<Translated>({
    {&CLang::TEXT_OPTIONS,
     {"OPTIONS", "OPZIONI", "OPTIONS", "OPCIÓN", "OPÇÕES", "OPTIONEN", "OPTIES"}},
    {&CLang::TEXT_PACK_BASE1,
     {"BASE 1", "BASE 1", "BASE 1", "BASE 1", "BASE 1", "BASE 1", "BASEREN 1"}},
    {&CLang::TEXT_PACK_BASE2,
     {"BASE 2", "BASE 2", "BASE 2", "BASE 2", "BASE 2", "BASE 2", "BASEREN 2"}},
    {&CLang::TEXT_PACK_PACK1,
     {"PACK 1", "PACCHETTO 1", "PACK 1", "PAQUETE 1", "PACK 1", "PAK 1", "PACK 1"}},
    {&CLang::TEXT_PACK_WONDER,
     {"SEVEN WONDERS", "LE SETTE MERAVIGLIE", "SEPT MERVEILLES", "SIETE MARAVILLAS", "SETE MARAVILHAS", "SIEBEN WUNDER", "ZEVEN WONDEREN"}},
    {&CLang::TEXT_PACK_WINTER,
     {"WINTER", "INVERNO", "HIVER", "INVIERNO", "INVERNO", "WINTER", "WINTER"}},
    {&CLang::TEXT_SURE_BUY,
     {"DO YOU REALLY WANT TO BUY THIS ITEM?", "VUOI DAVVERO COMPRARE QUESTO ARTICOLO?", "VOULEZ-VOUS VRAIMENT ACHETER CET ARTICLE?", "Está seguro de querer comprar este artículo?", "Você realmente quer para comprar este item?", "SIE wirklich wollen diesen Artikel kaufen?", "WIL JE ECHT HET KOPEN?"}},
    {&CLang::TEXT_OOPS,
     {"OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!", "OOPS!!!"}},
    {&CLang::TEXT_SCORE,
     {"SCORE", "PUNTEGGIO", "SCORE", "MARCADOR", "ESCORE", "PARTITUR", "PARTITUUR"}},
    {&CLang::TEXT_MSG_EXIT_FROM_GAME,
     {"DO YOU REALLY WANT TO LEAVE THE GAME?", "SEI SICURO DI USCIRE DAL GIOCO?", "VOULEZ-VOUS LAISSER LE JEU?", "¿SEGURO QUE DEJA EL JUEGO?", "VOCÊ QUER SAIR DO JOGO?", "WOLLEN SIE DAS SPIEL VERLASSEN?", "WIL JE HET SPEL TE VERLATEN?"}},
    {&CLang::TEXT_CHOOSE_LAYOUT,
     {"CHOOSE A LAYOUT", "SCEGLI UN LIVELLO", "CHOISISSEZ UNE LAYOUT ", "ELIGE UN ESQUEMA", "ESCOLHA UM LAYOUT", "WÄHLEN SIE EIN LAYOUT", "KIES EEN LAYOUT"}},
    {&CLang::TEXT_DIFF_0,
     {"EASY", "FACILE", "FACILE", "FÁCIL", "FÁCIL", "LEICHT", "EENVOUDIG"}},
    {&CLang::TEXT_DIFF_1,
     {"MEDIUM", "MEDIO", "MOYENNE", "MEDIANO", "MÉDIO", "MITTEL", "GEMIDDELD"}},
    {&CLang::TEXT_DIFF_2,
     {"HARD", "DIFFICILE", "DIFFICILE", "DIFÍCIL", "DIFÍCIL ", "HART", "HARDE"}},
    {&CLang::TEXT_CONGRATULATIONS,
     {"CONGRATULATIONS!", "CONGRATULAZIONI!", "FÉLICITATIONS!", "CONGRATULACIONES!", "PARABÉNS!", "GLÜCKWÜNSCHE!", "GEFELICITEERD!"}},
    {&CLang::TEXT_COINS_EARNED,
     {"COINS EARNED:", "CREDITI GUADAGNATI", "PIÈCES GAGNÉES", "CRÉDITOS GANADOS", "OS CRÉDITOS OBTIDOS", "MÜNZEN VERDIENT", "MUNTEN VERDIEND"}},
    {&CLang::TEXT_LAYOUT_CLASSIC,
     {"CLASSIC", "CLASSICO", "CLASSIQUE", "CLÁSICO", "CLÁSSICO", "KLASSIKER", "KLASSIEK"}},
    {&CLang::TEXT_LAYOUT_MONUMENT,
     {"MONUMENT", "MONUMENTO", "MONUMENT", "MONUMENTO", "MONUMENTO", "DENKMAL", "MONUMENT"}},
    {&CLang::TEXT_LAYOUT_PYRAMIDS,
     {"PYRAMIDS", "PIRAMIDI", "PIRAMIDE", "PIRÁMIDE", "PIRÂMIDE", "PYRAMIDE", "PIRAMIDE"}},
    {&CLang::TEXT_LAYOUT_ARENA,
     {"ARENA", "ARENA", "ARÉNE", "ARENA", "ARENA", "ARENA", "ARENA"}},
    {&CLang::TEXT_LAYOUT_ARROW,
     {"ARROW", "FRECCIA", "FLÉCHE", "FLECHA", "FLECHA", "PFEIL", "PIJL"}},
    {&CLang::TEXT_LAYOUT_CIRCLE,
     {"CIRCLE", "CERCHIO", "CERCLE", "CÍRCULO", "CÍRCULO", "KREIS", "CIRKEL"}},
    {&CLang::TEXT_LAYOUT_COLOSSUS,
     {"COLOSSUS", "COLOSSO", "COLOSSE", "COLOSO", "COLOSSO", "KOLOSS", "KOLOSSUS"}},
    {&CLang::TEXT_LAYOUT_FIGHTER,
     {"TILE FIGHTER", "TILE FIGHTER", "CHASSEUR TIE", "TILE FIGHTER", "TILE FIGHTER", "TILE FIGHTER", "TILE FIGHTER"}},
    {&CLang::TEXT_LAYOUT_FIR_TREE,
     {"FIR TREE", "ABETE", "SAPIN", "ABETO", "ABETO", "TANNE", "SPARRENBOOM"}},
    {&CLang::TEXT_LAYOUT_FORTRESS,
     {"FORTRESS", "FORTEZZA", "FORTERESSE", "FORTALEZA", "FORTALEZA", "FESTUNG", "VESTING"}},
    {&CLang::TEXT_LAYOUT_FOUR,
     {"FOUR", "QUATTRO", "QUATRE", "CUATRO", "QUATRO", "VIER", "VIER"}},
    {&CLang::TEXT_LAYOUT_RUINS,
     {"RUINS", "ROVINE", "RUINES", "RUINAS", "ruínas", "RUINEN", "ruïnes"}},
    {&CLang::TEXT_LAYOUT_HEART,
     {"HEART", "CUORE", "cœur", "corazón", "coração", "HERZ", "HART"}},
    {&CLang::TEXT_LAYOUT_HANGING_GARDENS,
     {"HANGING GARDENS", "GIARDINI PENSILI", "JARDINS SUSPENDUS", "JARDINES COLGANTES", "JARDINS SUSPENSOS", "HäNGENDE GÄRTEN", "HANGENDE TUINEN"}},
    {&CLang::TEXT_LAYOUT_HOT_CHOCOLATE,
     {"HOT CHOCOLATE MUG", "TAZZA DI CIOCCOLATO", "TASSE DE CHOCOLAT", "TAZA DE CHOCOLATE", "CANECA DO CHOCOLATE", "SCHOKOLADEN-BECHER", "CHOCOLADE MOK"}},
    {&CLang::TEXT_LAYOUT_HOURGLASS,
     {"HOURGLASS", "CLESSIDRA", "SABLIER", "RELOJ DE ARENA", "AMPULHETA", "SANDUHR", "ZANDLOPER"}},
    {&CLang::TEXT_LAYOUT_ICE_SKATE,
     {"ICE SKATE", "PATTINO", "PATIN", "PATIN DE HIELO", "PATIM", "SCHLITTSCHUH", "SCHAATSEN"}},
    {&CLang::TEXT_LAYOUT_LETTERS,
     {"K T", "K T", "K T", "K T", "K T", "K T", "K T"}},
    {&CLang::TEXT_LAYOUT_LIGHTHOUSE,
     {"LIGHTHOUSE", "FARO", "PHARE", "FARO", "FAROL", "Pharos", "PHAROS"}},
    {&CLang::TEXT_LAYOUT_MAUSOLEUM,
     {"MAUSOLEUM", "MAUSOLEO", "MAUSOLÉE", "MAUSOLEO", "MAUSOLÉU", "MAUSOLEUM", "MAUSOLEUM"}},
    {&CLang::TEXT_LAYOUT_TEMPLE,
     {"TEMPLE", "TEMPIO", "TEMPLE", "TEMPLO", "TEMPLO", "TEMPEL", "TEMPEL"}},
    {&CLang::TEXT_LAYOUT_ARTEMIS_TEMPLE,
     {"ARTEMIS TEMPLE", "TEMPIO DI ARTEMIDE", "TEMPLE D'ARTÉMIS", "TEMPLO DE ARTEMISA", "TEMPLO DE ÁRTEMIS", "TEMPEL DER ARTEMIS", "TEMPEL VAN ARTEMIS"}},
    {&CLang::TEXT_LAYOUT_GREAT_PYRAMID,
     {"GREAT PYRAMID", "PIRAMIDE", "PIRAMIDE", "PIRÁMIDE", "PIRÂMIDE", "PYRAMIDE", "PIRAMIDE"}},
    {&CLang::TEXT_LAYOUT_SHIP,
     {"SHIP", "BARCA A VELA", "BATEAU À VOILE", "VELERO", "BARCO À VELA", "SEGELBOOT", "ZEILBOOT"}},
    {&CLang::TEXT_LAYOUT_SNOWFLAKE,
     {"SNOWFLAKE", "FIOCCO DI NEVE", "FLOCON DE NEIGE", "COPO DE NIEVE", "FLOCO DE NEVE", "SCHNEEFLOCKE", "SNEEUWVLOK"}},
    {&CLang::TEXT_LAYOUT_SNOWMAN,
     {"SNOWMAN", "PUPAZZO DI NEVE", "BONHOMME DE NEIGE", "MUÑECO DE NIEVE", "BONECO DE NEVE", "SCHNEEMANN", "SNEEUWMAN"}},
    {&CLang::TEXT_LAYOUT_SPIDER,
     {"SPIDER", "RAGNO", "ARAIGNÉE", "ARAÑA", "ARANHA", "SPINNE", "SPIN"}},
    {&CLang::TEXT_LAYOUT_UMBRELLA,
     {"UMBRELLA", "OMBRELLO", "PARAPLUIE", "PARAGUAS", "GUARDA-CHUVA", "REGENSCHIRM", "PARAPLU"}},
    {&CLang::TEXT_LAYOUT_THE_WALL,
     {"THE WALL", "IL MURO", "LE MUR", "LA PARED", "A PAREDE", "DIE WAND", "DE MUUR"}},
    {&CLang::TEXT_LAYOUT_WEST,
     {"WEST", "OVEST", "OUEST", "OESTE", "OESTE", "WESTEN", "WEST"}},
    {&CLang::TEXT_LAYOUT_ZEUS,
     {"STATUE OF ZEUS", "STATUA DI ZEUS", "STATUE DE ZEUS", "ESTATUA DE ZEUS", "ESTÁTUA DE ZEUS", "ZEUS-STATUE", "BEELD VAN ZEUS"}},
});

// No screen shows these, so every language has them in english.
constexpr auto UNTRANSLATED = std::to_array<Untranslated>({
    {&CLang::TEXT_LOGIN, "LOGIN"},
    {&CLang::TEXT_SOCIAL, "SOCIAL"},
    {&CLang::TEXT_STORE, "STORE"},
    {&CLang::TEXT_VIDEO, "VIDEO"},
    {&CLang::TEXT_GOOGLE, "GOOGLE"},
    {&CLang::TEXT_FACEBOOK, "FACEBOOK"},
    {&CLang::TEXT_ACHIEVEMENTS, "ACHIEVEMENTS"},
    {&CLang::TEXT_LEADERBOARD, "LEADERBOARD"},
    {&CLang::TEXT_PLAY, "PLAY"},
    {&CLang::TEXT_CREDITS, "CREDITS"},
    {&CLang::TEXT_EXIT, "EXIT"},
    {&CLang::TEXT_HINT, "HINT"},
    {&CLang::TEXT_TIME, "TIME"},
    {&CLang::TEXT_BONUS_TIME, "BONUS TIME"},
    {&CLang::TEXT_BONUS, "BONUS"},
    {&CLang::TEXT_BONUS_SCORE, "BONUS SCORE"},
    {&CLang::TEXT_SKIP, "SKIP"},
    {&CLang::TEXT_RETRY, "RETRY"},
    {&CLang::TEXT_HELP, "HELP"},
    {&CLang::TEXT_AVAILABLE_COUPLES, "AVAILABLE COUPLES"},
    {&CLang::TEXT_SHUFFLE, "SHUFFLE"},
    {&CLang::TEXT_RESTART, "RESTART"},
    {&CLang::TEXT_FINAL_SCORE, "FINAL SCORE"},
    {&CLang::TEXT_HELP_1, "MATCH NOT-BLOCKED PAIRS OF EQUAL TILES AND REMOVE THEM FROM THE BOARD."},
    {&CLang::TEXT_HELP_2, "TRY TO MATCH TILES WITHIN BONUS TIME TO GAIN MORE POINTS!"},
    {&CLang::TEXT_YES, "YES"},
    {&CLang::TEXT_NO, "NO"},
    {&CLang::TEXT_TITLE_EXIT_FROM_GAME, "WARNING"},
    {&CLang::TEXT_LOADING, "PLEASE WAIT..."},
    {&CLang::TEXT_NO_MORE_TILES, "NO MORE TILES SELECTABLE"},
    {&CLang::TEXT_ERR_CALL_TITLE, "CONNECTION ERROR"},
    {&CLang::TEXT_ERR_CALL_MSG, "UNABLE TO CONNECT TO THE SERVER TO EXECUTE THE REQUIRED OPERATION!"},
    {&CLang::TEXT_LAYOUT_MAC, "MAC"},
});
// clang-format on

// One entry for each of the 80 fields, so that no language leaves a text of the last one behind.
static_assert(TRANSLATED.size() + UNTRANSLATED.size() == 80);

/// A new process has no language until the first `setLanguage`.
void clearTexts() {
    for (const auto& text : TRANSLATED)
        *text.oField = {};
    for (const auto& text : UNTRANSLATED)
        *text.oField = {};
}

[[maybe_unused]] const bool TEXTS_RESET = (engine::resetWithProcessState(clearTexts), true);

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
    for (const auto& [oField, aTexts] : TRANSLATED)
        *oField = aTexts[iLanguage];
    for (const auto& [oField, szText] : UNTRANSLATED)
        *oField = szText;
}
