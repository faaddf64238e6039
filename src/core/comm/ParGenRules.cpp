/*
 * Defines the data check of the communication parameters as an ordered list of range rules, built
 * once from a compact group table. Each group covers consecutive fields that share a guard, bounds
 * and excluded values: the four bytes of an address, or a single value. It expands into one Rule
 * per field with consecutive message entries. Controllo_Dati walks rules() in order and returns
 * the entry of the first failure; ruleMessage() turns that entry into text, appending the upper
 * bound where the rule asks for it.
 */
#include "core/comm/ParGenRules.h"

#include "core/common/TextToInt.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"

#include <algorithm>

namespace ParGen {

namespace {

// The largest number of PROFINET input or output bytes.
constexpr int kMaxProfinetBytes = 1438;

// Consecutive values checked alike, each with its own message: the entries
// follow the values one by one.
struct RuleGroup
{
    Field first;
    int count;
    Field guard;
    int low;
    int high;
    std::vector<int> excluded;
    // Entry of the group's first field; field i of the group uses firstEntry + i, so these message
    // entries must be consecutive.
    int firstEntry;
    bool messageEndsWithHigh = false;
};

std::vector<Rule> buildRules()
{
    // The order of the groups is the order of checking, so the first failing group decides the
    // single message reported.
    const RuleGroup groups[] = {
        {Eth_Conn_Primary_DNS1, 4, Eth_Conn_Enable_DNS, 0, 255, {}, Text::Comm::PrimaryDnsError1},
        {Eth_Conn_Secondary_DNS1, 4, Eth_Conn_Enable_DNS, 0, 255, {}, Text::Comm::SecondaryDnsError1},
        {OPC_UA_Server_IP1, 4, FieldCount, 0, 255, {}, Text::Comm::OpcUaIpError1},
        {OPC_UA_Server_SM1, 4, FieldCount, 0, 255, {}, Text::Comm::OpcUaMaskError1},
        {OPC_UA_Server_GAT1, 4, OPC_UA_Server_EN_GAT, 0, 255, {}, Text::Comm::OpcUaGatewayError1},
        {OPC_UA_Server_Port, 1, FieldCount, 0, 65535, {10000}, Text::Comm::OpcUaPortError},
        {OPC_UA_Server_Reset_Inactivity_Time, 1, OPC_UA_Server_Reset_Inactivity, 1, 60000, {},
            Text::Comm::ResetInactivityError},
        {NTP_Poll_Time, 1, FieldCount, 0, 10000000, {}, Text::Comm::NtpPollTimeError},
        {PROFINET_IP1, 4, FieldCount, 0, 255, {}, Text::Comm::ProfinetIpError1},
        {PROFINET_SM1, 4, FieldCount, 0, 255, {}, Text::Comm::ProfinetMaskError1},
        {PROFINET_GAT1, 4, PROFINET_EN_GAT, 0, 255, {}, Text::Comm::ProfinetGatewayError1},
        {PROFINET_PORT, 1, FieldCount, 1, 65535, {5000, 10000, 10001, 34962, 34963, 34964},
            Text::Comm::TunnelPortError},
        {PROFINET_NB_IN, 1, FieldCount, 0, kMaxProfinetBytes, {}, Text::Comm::BytesInError, true},
        {PROFINET_NB_OUT, 1, FieldCount, 0, kMaxProfinetBytes, {}, Text::Comm::BytesOutError, true},
    };
    std::vector<Rule> list;
    for (const RuleGroup &g : groups)
        for (int i = 0; i < g.count; ++i)
            list.push_back(
                {Field(g.first + i), g.guard, g.low, g.high, g.excluded, g.firstEntry + i, g.messageEndsWithHigh});
    return list;
}

bool passes(const Rule &rule, const Values &values)
{
    if (rule.guard != FieldCount && !values.flag(rule.guard))
        return true;
    // Text that is not an integer becomes -1, which every low bound here (0 or 1) rejects, so an
    // empty field fails unless its guard box is clear. A PROFINET_PORT of "10000" parses to 10000,
    // lies inside [1, 65535] and still fails because it is excluded.
    const int n = textToInt(values.text(rule.value), -1);
    return n >= rule.low && n <= rule.high
           && std::find(rule.excluded.begin(), rule.excluded.end(), n) == rule.excluded.end();
}

} // namespace

const std::vector<Rule> &rules()
{
    static const std::vector<Rule> list = buildRules();
    return list;
}

QString ruleMessage(const LangTable &table, int entry)
{
    // The first rule with this entry decides the suffix: BytesInError becomes the entry's text
    // followed by "1438". An entry no rule uses gives the table's text unchanged.
    for (const Rule &rule : rules())
        if (rule.entry == entry)
            return rule.messageEndsWithHigh ? table.text(entry) + QString::number(rule.high) : table.text(entry);
    return table.text(entry);
}

} // namespace ParGen

// 0 stands for success, so no rule's entry may be 0 if failures are to stay visible.
int Controllo_Dati(const ParGen::Values &values)
{
    for (const ParGen::Rule &rule : ParGen::rules())
        if (!ParGen::passes(rule, values))
            return rule.entry;
    return 0;
}
