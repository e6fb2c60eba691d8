#pragma once
// Format settings of the running plug-in (Brazilian defaults), and the per-plug-in context
// that holds them. Each plug-in owns one Context; every export and every event dispatched
// into a plug-in's form makes that context current (ContextScope) for the length of the call.
#include <array>
#include <string>

struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string CurrencyString = "R$";
    int CurrencyDecimals = 2;
    int CurrencyFormat = 2;  // "R$ 1"
    int NegCurrFormat = 9;   // "-R$ 1"
    std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março", "abril",
                                               "maio", "junho", "julho", "agosto",
                                               "setembro", "outubro", "novembro", "dezembro"};
    std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames{"domingo", "segunda-feira", "terça-feira",
                                            "quarta-feira", "quinta-feira", "sexta-feira",
                                            "sábado"};
};

class TApplication;

namespace core {

// What a plug-in keeps of its own in the shared platform. The host has one too.
struct Context {
    std::string name;                      // "brevant", "brevant_2", "host", "test"
    TFormatSettings format;                // D3: each library's own settings
    TApplication* application = nullptr;   // the plug-in's application object, once created
    void* user = nullptr;                  // free slot for the plug-in's frame
};

// The context current on this thread (a default one when none was made current).
Context& current_context();

// Makes a context current for the lifetime of the scope (nests).
class ContextScope {
public:
    explicit ContextScope(Context& ctx);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    Context* previous_;
};

}  // namespace core

// The current plug-in's format settings (the platform's global FormatSettings).
TFormatSettings& FormatSettings();
