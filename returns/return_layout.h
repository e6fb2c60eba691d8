#pragma once
// What the reading frame of a return file needs to know of its layout, beside its detail tables.
#include <array>
#include <cstdint>
#include <string_view>

#include "bankfile/dispatch.h"
#include "bankfile/field.h"

namespace returns {

// The records of a return layout that the reading frame relies on. A key of start 0 is one the
// layout does not have (a layout without batches has no batch header or trailer); a detail key
// of start 0 makes every line after the file header a detail, the trailer closing the file.
struct ReturnLayout {
    bankfile::Key detail;                                  // every detail record
    bankfile::Key batch_header{};                          // opens a batch
    const bankfile::RecordDef* batch_header_record = nullptr;
    std::string_view batch_kind_field{};                   // the batch header's payment kind
    bankfile::Key batch_trailer{};                         // closes a batch
    bankfile::Key file_trailer;                            // closes the file
    // The file header of a remittance given in place of a return, when the layout can tell one.
    std::array<bankfile::Key, 2> remittance_header{};
    // The first line is the file header whatever it holds, never a detail.
    bool header_line = false;
    // A second record type of details, for a layout whose details have two.
    bankfile::Key other_detail{};
    // What the first line of a return of this layout holds, when the layout can tell its own
    // files from other banks' (a key of start 0: no test), and its least length.
    bankfile::Key return_header{};
    uint16_t return_header_length = 0;
    // The layout names no trailer type: every line past the header that is no detail is a
    // trailer, closing the details before it; the file ends at its last line, and a second
    // file header is a second file.
    bool trailer_by_type = false;
    // The codes by which the layout's details tell a payment the bank made and one it only
    // scheduled. A detail carrying a scheduling code and no payment code is a scheduling
    // ("OK", AGENDAMENTO 1) in any file of the layout, whatever the reader's rule makes of its
    // other codes: the item keeps waiting for the payment's confirmation, never paid nor refused
    // by it. None named: the layout tells no scheduling.
    std::array<std::string_view, 2> payment_codes{};
    std::array<std::string_view, 2> scheduling_codes{};
    // Where the file header names the bank whose file it is (its first position; three digits),
    // 0 when the layout's header names none.
    uint16_t bank_at = 0;
    // Where the file header names the company's agency and account (digits; start 0: it names
    // none). A file that names them answers only items of batches paid from that account.
    struct Place {
        uint16_t start = 0;
        uint16_t length = 0;
    };
    Place agency{};
    Place account{};
};

}  // namespace returns
