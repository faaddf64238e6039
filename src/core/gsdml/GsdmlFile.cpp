/*
 * Builds the converter's PROFINET device description (GSDML) and writes it to a file.
 * Read_Profinet_Params takes the output and input byte counts and the station name from the
 * project's ParGen file when that file exists, and fills in fallbacks otherwise. gsdmlDocument
 * escapes the name for use as an attribute value, fills all three into the fixed template, and
 * returns bytes with CR LF line ends. Write_GSDML chains those two steps and stores the result
 * through writeFileSafely. saveGsdmlFile adds the overwrite question and the error report, and
 * Create_GSDML_File first lets the user pick a folder.
 */
#include "core/gsdml/GsdmlFile.h"

#include "core/comm/ParGenFile.h"

#include "core/common/Prompts.h"
#include "core/common/SafeFile.h"
#include "core/common/TextToInt.h"
#include "core/common/XmlTree.h"
#include "core/common/XmlWriter.h"
#include "core/lang/Texts.h"
#include "core/state/AppState.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Passed to textToInt as its fallback; it applies only when the element exists. When the element
// is absent, the value from ProfinetParams() stays.
const int Default_Byte_Count = 1438;
// Used when the name is empty or only whitespace, which includes the case where there is no ParGen
// file at all.
const QString Default_Station_Name = QStringLiteral("SERIAL");

// The PROFINET device description of the converter. Everything is fixed but the
// three placeholders: the name of station (twice) and the lengths of the one input
// and the one output data item. Input is what the device sends to the controller, so
// it takes PROFINET_NB_OUT. Each line is ended with CR LF when the file is written.
const char Gsdml_Template[] = R"GSDML(
<?xml version="1.0" encoding="UTF-8"?>
<!--A fieldbus integration example.-->
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\xsd\GSDML-DeviceProfile-v2.31.xsd">
	<ProfileHeader>
		<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>
		<ProfileRevision>1.00</ProfileRevision>
		<ProfileName>Device Profile for PROFINET Devices</ProfileName>
		<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>
		<ProfileClassID>Device</ProfileClassID>
		<ISO15745Reference>
			<ISO15745Part>4</ISO15745Part>
			<ISO15745Edition>1</ISO15745Edition>
			<ProfileTechnology>GSDML</ProfileTechnology>
		</ISO15745Reference>
	</ProfileHeader>
	<ProfileBody>
		<DeviceIdentity VendorID="0x1111" DeviceID="0x02B9">
			<InfoText TextId="IDT_INFO_Device"/>
			<VendorName Value="Korvell"/>
		</DeviceIdentity>
		<DeviceFunction>
			<Family MainFamily="Gateway" ProductFamily="GWX4410"/>
		</DeviceFunction>
		<ApplicationProcess>
			<DeviceAccessPointList>
				<DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..4" ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="{PROFINET_NAME_STA}" DNS_CompatibleName="{PROFINET_NAME_STA}" FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" SharedDeviceSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">
					<ModuleInfo>
						<Name TextId="IDT_NAME_DAP1"/>
						<InfoText TextId="IDT_INFO_DAP1"/>
						<VendorName Value="Korvell"/>
						<OrderNumber Value="GWX4410"/>
					</ModuleInfo>
					<SubslotList>
						<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>
						<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>
						<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>
						<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>
					</SubslotList>
					<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>
					<UseableModules>
						<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1"/>
					</UseableModules>
					<VirtualSubmoduleList>
						<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000">
							<IOData IOPS_Length="1" IOCS_Length="1"/>
							<ModuleInfo>
								<Name TextId="IDT_NAME_VS1"/>
								<InfoText TextId="IDT_INFO_VS1"/>
							</ModuleInfo>
						</VirtualSubmoduleItem>
					</VirtualSubmoduleList>
					<SystemDefinedSubmoduleList>
						<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">
							<ApplicationRelations>
								<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>
							</ApplicationRelations>
						</InterfaceSubmoduleItem>
						<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
						<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
					</SystemDefinedSubmoduleList>
					<!--This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters).-->
					<!--<FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/>-->
				</DeviceAccessPointItem>
			</DeviceAccessPointList>
			<ModuleList>
				<!--The "normal" module carrying the FAP.-->
				<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">
					<ModuleInfo>
						<Name TextId="IDT_NAME_M1"/>
						<InfoText TextId="IDT_INFO_M1"/>
						<OrderNumber Value="12345-0040-M"/>
					</ModuleInfo>
					<VirtualSubmoduleList>
						<VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001">
							<IOData IOPS_Length="1" IOCS_Length="1">
								<Input>
									<DataItem DataType="OctetString" Length="{PROFINET_NB_OUT}" TextId="IDT_Input_1"/>
								</Input>
								<Output>
									<DataItem DataType="OctetString" Length="{PROFINET_NB_IN}" TextId="IDT_Output_1"/>
								</Output>
							</IOData>
							<RecordDataList>
								<ParameterRecordDataItem Index="128" Length="2">
									<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
									<Const ByteOffset="0" Data="0x00,0x00"/>
									<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop"/>
									<MenuList>
										<MenuItem ID="IDT_NAME_M1_IDT_REF_channel">
											<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
											<MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>
										</MenuItem>
										<MenuItem ID="IDT_NAME_M1_Base_Parameters">
											<Name TextId="IDT_NAME_M1_Base_Parameters"/>
											<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>
										</MenuItem>
									</MenuList>
								</ParameterRecordDataItem>
							</RecordDataList>
							<ModuleInfo>
								<Name TextId="IDT_NAME_M1"/>
								<InfoText TextId="IDT_INFO_M1"/>
							</ModuleInfo>
						</VirtualSubmoduleItem>
					</VirtualSubmoduleList>
				</ModuleItem>
			</ModuleList>
			<ValueList>
				<ValueItem ID="IDV_reaction_to_cpu_stop">
					<Assignments>
						<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>
						<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>
						<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>
					</Assignments>
				</ValueItem>
			</ValueList>
			<CategoryList>
				<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">
					<InfoText TextId="IDT_INFO_DI"/>
				</CategoryItem>
				<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">
					<InfoText TextId="IDT_INFO_DO"/>
				</CategoryItem>
			</CategoryList>
			<ExternalTextList>
				<PrimaryLanguage>
					<Text TextId="IDT_INFO_Device" Value="Korvell Gateways"/>
					<Text TextId="IDT_NAME_DAP1" Value="OPCUASERVERDevice"/>
					<Text TextId="IDT_INFO_DAP1" Value="Profinet OPCUASERVER Adapter"/>
					<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>
					<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>
					<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>
					<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>
					<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>
					<Text TextId="IDT_REF_Power" Value="Percent power"/>
					<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>
					<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>
					<Text TextId="IDT_NAME_IS" Value="I"/>
					<Text TextId="IDT_NAME_PS1" Value="P1"/>
					<Text TextId="IDT_NAME_PS2" Value="P2"/>
					<Text TextId="IDT_NAME_M1" Value="Module"/>
					<Text TextId="IDT_INFO_M1" Value="device OPCUASERVER"/>
					<Text TextId="IDT_NAME_FAP" Value="FAP for OPCUASERVER"/>
					<Text TextId="IDT_INFO_FAP" Value="Description of FAP for OPCUASERVER"/>
					<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>
					<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>
					<Text TextId="IDT_NAME_M_PB1" Value="OPCUASERVER Device "/>
					<Text TextId="IDT_INFO_M_PB1" Value="Description of OPCUASERVER"/>
					<Text TextId="IDT_NAME_S_PB1" Value="Module of a OPCUASERVER"/>
					<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a OPCUASERVER"/>
					<Text TextId="IDT_PB_Input" Value="Digital input OPCUASERVER"/>
					<Text TextId="IDT_PB_InputBit0" Value="Digital input bit OPCUASERVER"/>
					<Text TextId="IDT_NAME_S1" Value="Submodule 1"/>
					<Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>
					<Text TextId="IDT_Input_1" Value="Input byte"/>
					<Text TextId="IDT_Output_1" Value="Output word"/>
					<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>
					<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>
					<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>
					<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>
					<Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>
					<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>
					<Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>
					<Text TextId="IDT_ASSIGN_do_set_substitude_values" Value="Output substitute value"/>
					<Text TextId="IDT_ASSIGN_do_values_will_hold" Value="Keep last value"/>
					<Text TextId="IDT_ASSIGN_do_continue_counting" Value="Continue operation"/>
				</PrimaryLanguage>
			</ExternalTextList>
		</ApplicationProcess>
	</ProfileBody>
</ISO15745Profile>
)GSDML";

// The station name as it may stand inside an attribute value: the project files'
// own escaping (ampersand, angle brackets, quotation mark; tab, CR and LF as
// character references, so the name stays on its line) and the apostrophe as well.
// A name without such characters is written as it is. A name holding a character
// that XML cannot store gives false and the reason.
bool attributeValue(const QString &value, QString *escaped, QString *error)
{
    // The name is escaped by having XmlWriter serialise a throwaway element whose only attribute
    // is the name, then cutting the value back out. This way the file's escaping rules are not
    // duplicated here.
    XmlWriter writer;
    writer.startElement(QStringLiteral("DeviceAccessPointItem"));
    writer.attribute(QStringLiteral("DNS_CompatibleName"), value);
    writer.endElement();
    // An empty result is treated as failure; error holds whatever finish() reported.
    const QByteArray bytes = writer.finish(error);
    if (bytes.isEmpty())
        return false;
    // <DeviceAccessPointItem DNS_CompatibleName="..."/>
    const QString element = QString::fromUtf8(bytes);
    // The value lies between the first and the last quotation mark, since any quotation mark
    // inside it has already been escaped. For example, <X N="ab"/> gives begin 4 and end 6, and
    // mid returns "ab".
    const qsizetype begin = element.indexOf(u'"') + 1;
    const qsizetype end = element.lastIndexOf(u'"');
    *escaped = element.mid(begin, end - begin).replace(u'\'', QLatin1String("&apos;"));
    return true;
}

} // namespace

// params is reset first, so values from an earlier call never carry over. A missing or empty
// ParGen path is not an error: the defaults stay in place.
bool Read_Profinet_Params(const AppState &state, ProfinetParams &params, QString *error)
{
    params = ProfinetParams();
    if (!state.File_ParGen.isEmpty() && QFileInfo::exists(state.File_ParGen)) {
        XmlLoadResult loaded;
        QString why;
        // On a load failure the loader's reason is passed on and false is returned before the
        // station-name fallback, so params stays at plain ProfinetParams() defaults.
        if (!ParGen::load(state.File_ParGen, state.Lang_Table, &loaded, &why)) {
            if (error)
                *error = why;
            return false;
        }
        // Only direct children of the root element are read; any missing child keeps its default.
        if (const XmlNode *root = loaded.document.firstNode()) {
            if (const XmlNode *n = root->child(u"PROFINET_NB_IN"))
                params.nbIn = textToInt(n->text(), Default_Byte_Count);
            if (const XmlNode *n = root->child(u"PROFINET_NB_OUT"))
                params.nbOut = textToInt(n->text(), Default_Byte_Count);
            if (const XmlNode *n = root->child(u"PROFINET_NAME_STA"))
                params.stationName = n->text();
        }
    }
    // The trim is used only for this test; a non-blank name keeps its surrounding spaces.
    if (params.stationName.trimmed().isEmpty())
        params.stationName = Default_Station_Name;
    return true;
}

// Gives an empty array on failure, with error set by attributeValue.
QByteArray gsdmlDocument(const ProfinetParams &params, QString *error)
{
    QString stationName;
    // A name that XML cannot store stops the document here, before any substitution.
    if (!attributeValue(params.stationName, &stationName, error))
        return QByteArray();

    // The template starts with a line break after the opening of the raw literal.
    QString document = QString::fromUtf8(Gsdml_Template + 1);
    // The name goes in last, so that nothing in it is taken for a placeholder.
    document.replace(QLatin1String("{PROFINET_NB_OUT}"), QString::number(params.nbOut))
        .replace(QLatin1String("{PROFINET_NB_IN}"), QString::number(params.nbIn))
        .replace(QLatin1String("{PROFINET_NAME_STA}"), stationName);
    // The template is held with LF line ends; every LF becomes CR LF, so a line "<a>\n" is written
    // as "<a>\r\n". The escaped name contains no raw line breaks.
    document.replace(u'\n', QLatin1String("\r\n"));
    // The UTF-8 byte order mark is put in front of the encoded text.
    return QByteArray("\xEF\xBB\xBF") + document.toUtf8();
}

// Any failure from reading, building or writing reaches the caller through error, and false is
// returned.
bool Write_GSDML(const AppState &state, const QString &path, QString *error)
{
    ProfinetParams params;
    if (!Read_Profinet_Params(state, params, error))
        return false;
    // An empty document means gsdmlDocument failed, and its error is already set.
    const QByteArray document = gsdmlDocument(params, error);
    if (document.isEmpty())
        return false;
    return writeFileSafely(path, document, error);
}

GsdmlOutcome saveGsdmlFile(const AppState &state, Prompts &prompts, const QString &path)
{
    // The question is asked only when the file already exists; declining writes nothing and
    // returns Cancelled.
    if (QFileInfo::exists(path) && !prompts.confirm(state.tr(Text::Gsdml::OverwriteFile)))
        return GsdmlOutcome::Cancelled;
    QString error;
    // Failures are shown to the user through prompts and returned as Failed; the caller gets no
    // error text.
    if (!Write_GSDML(state, path, &error)) {
        prompts.generalError(error);
        return GsdmlOutcome::Failed;
    }
    return GsdmlOutcome::Written;
}

GsdmlOutcome Create_GSDML_File(const AppState &state, Prompts &prompts, const QString &name, QString *writtenPath)
{
    const QString chosen = prompts.saveFileName(state.Conf_Folder, QStringLiteral("PROFINET XML"), name, name);
    // An empty choice means the dialog was dismissed.
    if (chosen.isEmpty())
        return GsdmlOutcome::Cancelled;
    // Only the folder chosen counts: the file always takes the name formed before.
    const QString path = QDir::toNativeSeparators(QDir(QFileInfo(chosen).absolutePath()).filePath(name));
    const GsdmlOutcome outcome = saveGsdmlFile(state, prompts, path);
    // writtenPath is set only on Written, so after Cancelled or Failed it keeps its earlier
    // content.
    if (outcome == GsdmlOutcome::Written && writtenPath)
        *writtenPath = path;
    return outcome;
}
