/*
 * Checks the parameter rules. Controllo_Dati returns 0 when every rule passes and otherwise the
 * entry of the first failing rule; ruleMessage turns an entry into text through a LangTable. Cases
 * start from passing() and override fields in their stored form. A second test walks rules(),
 * where each Rule has a value field, an optional guard box and an entry, to pin down the order in
 * which the rules run.
 */
#include "core/comm/ParGenRules.h"
#include "core/lang/LangTable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ParGen;

namespace {

// The defaults with a poll time: every rule passes.
Values passing()
{
    // On their own, the defaults fail only the poll-time rule (entry 1092, as the first case
    // shows), so setting "60" makes every rule pass.
    Values v = defaults();
    v.texts[NTP_Poll_Time] = QStringLiteral("60");
    return v;
}

} // namespace

TEST(ParGenRules, EdgeCases)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<Field, const char *>> set; // stored form: flags "1"/"0"
        int entry;                                       // 0: every rule passes
    };
    // A byte accepts 0 to 255, "0x" and "$" hexadecimal, leading blanks and a plus sign. It
    // rejects a trailing blank, a decimal point, letters and an empty text, each with an entry
    // specific to its field. "4294967297" is 2^32+1; truncated to 32 bits it would read as 1 and
    // pass, so entry 1107 shows the full value is compared. Only the listed port points are
    // pinned.
    const Case cases[] = {
        {"defaults without a poll time", {{NTP_Poll_Time, ""}}, 1092},
        {"valid set", {}, 0},
        {"byte 255", {{OPC_UA_Server_IP1, "255"}}, 0},
        {"byte 256", {{OPC_UA_Server_IP2, "256"}}, 923},
        {"byte -1", {{OPC_UA_Server_SM3, "-1"}}, 928},
        {"byte with a decimal point", {{PROFINET_IP4, "1.0"}}, 1097},
        {"hexadecimal byte", {{PROFINET_SM1, "0x10"}}, 0},
        {"dollar hexadecimal byte", {{PROFINET_SM2, "$FF"}}, 0},
        {"hexadecimal above 255", {{PROFINET_SM2, "0x100"}}, 1099},
        {"leading blanks", {{PROFINET_IP1, "  12"}}, 0},
        {"trailing blank", {{PROFINET_IP1, "12 "}}, 1094},
        {"letters", {{OPC_UA_Server_IP4, "ab"}}, 925},
        {"empty byte", {{OPC_UA_Server_SM4, ""}}, 929},
        {"plus sign", {{OPC_UA_Server_SM4, "+7"}}, 0},
        {"more than 32 bits", {{PROFINET_NB_IN, "4294967297"}}, 1107},
        {"OPC UA port 0", {{OPC_UA_Server_Port, "0"}}, 0},
        {"OPC UA port 65535", {{OPC_UA_Server_Port, "65535"}}, 0},
        {"OPC UA port 10000", {{OPC_UA_Server_Port, "10000"}}, 1136},
        {"OPC UA port 65536", {{OPC_UA_Server_Port, "65536"}}, 1136},
        {"tunnelling port 0", {{PROFINET_PORT, "0"}}, 1106},
        {"tunnelling port 5000", {{PROFINET_PORT, "5000"}}, 1106},
        {"tunnelling port 10000", {{PROFINET_PORT, "10000"}}, 1106},
        {"tunnelling port 10001", {{PROFINET_PORT, "10001"}}, 1106},
        {"tunnelling port 34962", {{PROFINET_PORT, "34962"}}, 1106},
        {"tunnelling port 34963", {{PROFINET_PORT, "34963"}}, 1106},
        {"tunnelling port 34964", {{PROFINET_PORT, "34964"}}, 1106},
        {"tunnelling port 65536", {{PROFINET_PORT, "65536"}}, 1106},
        {"tunnelling port 1", {{PROFINET_PORT, "1"}}, 0},
        {"tunnelling port 4999", {{PROFINET_PORT, "4999"}}, 0},
        {"tunnelling port 34961", {{PROFINET_PORT, "34961"}}, 0},
        {"tunnelling port 34965", {{PROFINET_PORT, "34965"}}, 0},
        {"inactivity box clear, any text", {{OPC_UA_Server_Reset_Inactivity_Time, "soon"}}, 0},
        {"inactivity 0", {{OPC_UA_Server_Reset_Inactivity, "1"}, {OPC_UA_Server_Reset_Inactivity_Time, "0"}}, 1180},
        {"inactivity 60001", {{OPC_UA_Server_Reset_Inactivity, "1"}, {OPC_UA_Server_Reset_Inactivity_Time, "60001"}},
            1180},
        {"inactivity 1", {{OPC_UA_Server_Reset_Inactivity, "1"}, {OPC_UA_Server_Reset_Inactivity_Time, "1"}}, 0},
        {"inactivity 60000", {{OPC_UA_Server_Reset_Inactivity, "1"}, {OPC_UA_Server_Reset_Inactivity_Time, "60000"}},
            0},
        {"poll time 0", {{NTP_Poll_Time, "0"}}, 0},
        {"poll time 10000000", {{NTP_Poll_Time, "10000000"}}, 0},
        {"poll time 10000001", {{NTP_Poll_Time, "10000001"}}, 1092},
        {"input bytes 1439", {{PROFINET_NB_IN, "1439"}}, 1107},
        {"output bytes 1439", {{PROFINET_NB_OUT, "1439"}}, 1108},
        {"byte counts 0 and 1438", {{PROFINET_NB_IN, "0"}, {PROFINET_NB_OUT, "1438"}}, 0},
        {"DNS clear, bad DNS bytes", {{Eth_Conn_Primary_DNS1, "999"}, {Eth_Conn_Secondary_DNS4, "x"}}, 0},
        {"DNS ticked, bad primary byte 3", {{Eth_Conn_Enable_DNS, "1"}, {Eth_Conn_Primary_DNS3, "300"}}, 1172},
        {"DNS ticked, bad secondary byte 2", {{Eth_Conn_Enable_DNS, "1"}, {Eth_Conn_Secondary_DNS2, ""}}, 1175},
        {"gateway clear, bad gateway bytes", {{OPC_UA_Server_GAT2, "x"}, {PROFINET_GAT4, "-5"}}, 0},
        {"OPC UA gateway ticked", {{OPC_UA_Server_EN_GAT, "1"}, {OPC_UA_Server_GAT4, "256"}}, 933},
        {"PROFINET gateway ticked", {{PROFINET_EN_GAT, "1"}, {PROFINET_GAT1, "x"}}, 1102},
        {"DNS and address both bad: DNS first",
            {{Eth_Conn_Enable_DNS, "1"}, {Eth_Conn_Primary_DNS1, "x"}, {OPC_UA_Server_IP1, "x"}}, 1170},
        {"DHCP does not skip the address rules", {{Eth_Conn_DHCP_Cable, "1"}, {PROFINET_IP2, ""}}, 1095},
        {"not checked: names, URL, diagnostic",
            {{Eth_Conn_Device_Name, "<&>"}, {NTP_Server_URL, "?"}, {PROFINET_NAME_STA, ""},
                {PROFINET_DIAGNOSTIC_ADDRESS, "x"}, {PROFINET_ENABLE_DIAGNOSTIC, "1"}},
            0},
    };
    // The inactivity time, DNS bytes and gateway bytes are checked only while their box is ticked,
    // whereas cable DHCP does not exempt the address bytes. A ticked DNS box fails before a bad
    // address byte.
    for (const Case &c : cases) {
        Values v = passing();
        for (const auto &[field, text] : c.set)
            v.setStored(field, QString::fromUtf8(text));
        // The case name is printed on failure, because the loop has no SCOPED_TRACE.
        EXPECT_EQ(Controllo_Dati(v), c.entry) << c.what;
    }
}

// Expands the entry ranges into the order in which the rules must fire: 8 DNS entries, 12 OPC UA
// entries, then single entries and the PROFINET ranges, 38 entries in all.
TEST(ParGenRules, RunInTheirOrderWithTheirOwnMessages)
{
    std::vector<int> expected;
    for (const auto &[first, last] : {std::pair{1170, 1177}, {922, 933}, {1136, 1136}, {1180, 1180}, {1092, 1092},
             {1094, 1105}, {1106, 1106}, {1107, 1108}})
        for (int e = first; e <= last; ++e)
            expected.push_back(e);

    // Everything wrong and every guard ticked; mending the failing value reveals the next rule.
    Values v = passing();
    // Every rule's value becomes "x" and every guard is ticked (FieldCount means the rule has no
    // guard), so every rule fails at the start.
    for (const Rule &rule : rules()) {
        v.texts[rule.value] = QStringLiteral("x");
        if (rule.guard != FieldCount)
            v.flags[rule.guard] = true;
    }
    std::vector<int> seen;
    // Each pass records the first failing entry and sets "1" in each rule reporting it, a value
    // every rule accepts. The size assertion stops the loop if an entry ever came back.
    while (const int entry = Controllo_Dati(v)) {
        seen.push_back(entry);
        for (const Rule &rule : rules())
            if (rule.entry == entry)
                v.texts[rule.value] = QStringLiteral("1");
        ASSERT_LE(seen.size(), expected.size());
    }
    EXPECT_EQ(seen, expected);
}

// Language lines take the form STRnnnn = ¶text¶. The byte-count messages 1107 and 1108 get the
// limit 1438 appended, whether translated or not, while the port message 1106 is used as it
// stands.
TEST(ParGenRules, ByteCountMessagesEndWithTheLimit)
{
    LangTable table;
    table.Build_Default_Table();
    table.applyLanguageText(QStringLiteral("STR1107 = \u00b6Input up to \u00b6\nSTR1106 = \u00b6Port!\u00b6\n"));
    EXPECT_EQ(ruleMessage(table, 1107), QStringLiteral("Input up to 1438"));
    EXPECT_EQ(ruleMessage(table, 1108), table.text(1108) + QStringLiteral("1438"));
    EXPECT_EQ(ruleMessage(table, 1106), QStringLiteral("Port!"));
}
