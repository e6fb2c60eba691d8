// The routines of U_VESKA that need no database: text replacement, condition blocks, the
// machine's name and the bar-code digit.
#include <unistd.h>

#include <array>

#include "platform/core/Encoding.h"
#include "platform/core/SysUtils.h"
#include "routines/U_VESKA.h"

bool TemPermissao(const std::string&, const std::string&) { return true; }

std::string SubstituiTexto(const std::string& Texto, const std::string& Antigo, const std::string& Novo) {
    if (Antigo.empty()) return Texto;
    std::string out;
    std::size_t inicio = 0;
    // UTF-8 is self-synchronising: an exact match of a whole text starts on a character.
    for (std::size_t achado = Texto.find(Antigo); achado != std::string::npos;
         achado = Texto.find(Antigo, inicio)) {
        out.append(Texto, inicio, achado - inicio);
        out += Novo;
        inicio = achado + Antigo.size();
    }
    out.append(Texto, inicio, std::string::npos);
    return out;
}

namespace routines {

std::string ativa_blocos(std::string texto, const std::vector<std::string>& blocos, bool ativa) {
    for (const std::string& x : blocos) {
        // Active: /*X(I)*/ ... /*X(F)*/ with single colons. Inactive: /*X(R) ... X(R)*/, one
        // comment, with every colon doubled so that the parameter scanner skips the block.
        const std::string ativo_inicio = "/*" + x + "(I)*/";
        const std::string ativo_fim = "/*" + x + "(F)*/";
        const std::string inativo_inicio = "/*" + x + "(R)";
        const std::string inativo_fim = x + "(R)*/";
        const std::string& s = ativa ? inativo_inicio : ativo_inicio;
        const std::string& e = ativa ? inativo_fim : ativo_fim;
        const std::string& s_novo = ativa ? ativo_inicio : inativo_inicio;
        const std::string& e_novo = ativa ? ativo_fim : inativo_fim;
        const std::string dois_pontos_de = ativa ? "::" : ":";
        const std::string dois_pontos_para = ativa ? ":" : "::";

        std::size_t de = 0;
        while (true) {
            const std::size_t inicio = texto.find(s, de);
            if (inicio == std::string::npos) break;
            const std::size_t fim = texto.find(e, inicio + s.size());
            if (fim == std::string::npos) break;
            const std::size_t depois = fim + e.size();
            std::string bloco = texto.substr(inicio, depois - inicio);
            bloco = SubstituiTexto(bloco, s, s_novo);
            bloco = SubstituiTexto(bloco, e, e_novo);
            bloco = SubstituiTexto(bloco, dois_pontos_de, dois_pontos_para);
            texto = texto.substr(0, inicio) + bloco + texto.substr(depois);
            de = inicio + bloco.size();
        }
    }
    return texto;
}

}  // namespace routines

std::string GetNomeMaquina() {
    // A terminal session names its client; some clients report placeholders instead of a name.
    const std::string cliente = GetEnvironmentVariable("ClientName");
    const std::string nome = Trim(cliente);
    const bool usa_cliente = !nome.empty() && nome != "Console" && nome != "MS Sans Serif" &&
                             Length(nome) >= 4 && cliente.find('?') == std::string::npos &&
                             cliente.find("ÿ") == std::string::npos;
    if (usa_cliente) return UpperCase(nome);

    std::array<char, 256> buffer{};
    if (gethostname(buffer.data(), buffer.size() - 1) != 0) return "";
    // The computer's name as the system has always kept it: at most 15 characters.
    return UpperCase(Copy(std::string(buffer.data()), 1, 15));
}

int DigitoCodigoBarras(const std::string& CodBarra) {
    std::u32string codigo = core::utf8_decode(Copy(Trim(CodBarra), 1, 44));
    codigo.resize(45, U'0');  // positions 1 to 44 always exist
    int soma = 0;
    int peso = 2;
    for (int i = 44; i >= 1; --i) {
        if (i == 5) continue;  // the check digit's own place
        const char32_t c = codigo[static_cast<std::size_t>(i - 1)];
        const int valor = (c >= U'0' && c <= U'9') ? static_cast<int>(c - U'0') : 0;
        soma += valor * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
}
