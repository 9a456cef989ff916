// The values of engine/term_tables.hpp, written by tests/term_tables from
// the programs' rules (sarnic_term_tables_tests --write FILE), not by hand.
#include "engine/term_tables.hpp"

namespace engine {
namespace {

// P, then T by the decimal logarithm and T by the two natural ones.
struct Row {
    // Each P comes from the row above it: the stored double divided by A, then rounded to double
    // again. The rounding therefore carries down the column, and a value worked out directly as
    // 1/A! may differ in its last bits. From 0x1p-1 at A = 2, dividing by 3 gives
    // 0x1.5555555555555p-3, and dividing that by 4 changes only the exponent, to p-5. Rows from A
    // = 171 on are subnormal and lose digits: A = 177 holds 6 units of 2^-1074, and 6 / 178 of a
    // unit rounds to the zero in the last row.
    double P;
    // For A = 1 the logarithm of 1 is +0 and its negation is -0, so the sign in that row is part
    // of the value: the table test compares all 64 bits, where -0 and +0 differ although they
    // compare equal as numbers. After that T grows by about log10(A) per row, for example by 1
    // from A = 9 to A = 10 and by 2 from A = 99 to A = 100. The 0 in the last row is a filler,
    // since no logarithm is taken of P = 0, so a reader has to test P before using T.
    double decimal_T;
    // This column is kept apart from the decimal one because a quotient of two rounded logarithms
    // need not equal a single rounded decimal logarithm. Storing to double often hides the
    // difference: for A = 2 both columns read 0x1.34413509f79ffp-2. The formulas do not promise
    // that, so neither column may be filled by copying the other. The rows are initialized by
    // position and all three fields have the same type, so reordering the fields here would still
    // compile while giving the numbers new meanings.
    double natural_T;
};

// clang-format off
constexpr std::array<Row, double_term_count> rows = {{
    {0x1p+0, -0x0p+0, -0x0p+0},                                             // A = 1
    {0x1p-1, 0x1.34413509f79ffp-2, 0x1.34413509f79ffp-2},                   // A = 2
    {0x1.5555555555555p-3, 0x1.8e69d7377a7fep-1, 0x1.8e69d7377a7fep-1},     // A = 3
    {0x1.5555555555555p-5, 0x1.61558620b90ffp+0, 0x1.61558620b90ffp+0},     // A = 4
    {0x1.1111111111111p-7, 0x1.0a229c6f1d93fp+1, 0x1.0a229c6f1d93fp+1},     // A = 5
    {0x1.6c16c16c16c17p-10, 0x1.6dbd123cfc33fp+1, 0x1.6dbd123cfc33fp+1},    // A = 6
    {0x1.a01a01a01a01ap-13, 0x1.d9e93e6adf64fp+1, 0x1.d9e93e6adf64fp+1},    // A = 7
    {0x1.a01a01a01a01ap-16, 0x1.26c0d9274e207p+2, 0x1.26c0d9274e207p+2},    // A = 8
    {0x1.71de3a556c734p-19, 0x1.63d32853edcc7p+2, 0x1.63d32853edcc7p+2},    // A = 9
    {0x1.27e4fb7789f5dp-22, 0x1.a3d32853edcc7p+2, 0x1.a3d32853edcc7p+2},    // A = 10
    {0x1.ae64567f544e4p-26, 0x1.e67955d530e22p+2, 0x1.e67955d530e22p+2},    // A = 11
    {0x1.1eed8eff8d898p-29, 0x1.15c552065fd61p+3, 0x1.15c552065fd61p+3},    // A = 12
    {0x1.6124613a86d0ap-33, 0x1.396abe8dd7fabp+3, 0x1.396abe8dd7fabp+3},    // A = 13
    {0x1.93974a8c07c9ep-37, 0x1.5e17d341a083fp+3, 0x1.5e17d341a083fp+3},    // A = 14
    {0x1.ae7f3e733b82p-41, 0x1.83ba5d6478b1fp+3, 0x1.83ba5d6478b1fp+3},     // A = 15
    {0x1.ae7f3e733b82p-45, 0x1.aa428405b7a5fp+3, 0x1.aa428405b7a5fp+3},     // A = 16
    {0x1.952c77030ad4bp-49, 0x1.d1a25a704ea12p+3, 0x1.d1a25a704ea12p+3},    // A = 17
    {0x1.6827863b97d98p-53, 0x1.f9cd8baeee341p+3, 0x1.f9cd8baeee341p+3},    // A = 18
    {0x1.2f49b46814158p-57, 0x1.115c8c2d72db2p+4, 0x1.115c8c2d72db2p+4},    // A = 19
    {0x1.e542ba4020226p-62, 0x1.262d91019ab9ap+4, 0x1.262d91019ab9ap+4},    // A = 20
    {0x1.71b8ef6dcf572p-66, 0x1.3b55606ceb154p+4, 0x1.3b55606ceb154p+4},    // A = 21
    {0x1.0ce396db7f853p-70, 0x1.50cff0a163b92p+4, 0x1.50cff0a163b92p+4},    // A = 22
    {0x1.761b41316381ap-75, 0x1.669993c1ffb2ap+4, 0x1.669993c1ffb2ap+4},    // A = 23
    {0x1.f2cf01972f578p-80, 0x1.7caeec240b43ap+4, 0x1.7caeec240b43ap+4},    // A = 24
    {0x1.3f3ccdd165fa9p-84, 0x1.930ce27bbb86ap+4, 0x1.930ce27bbb86ap+4},    // A = 25
    {0x1.88e85fc6a4e5ap-89, 0x1.a9b09d939f777p+4, 0x1.a9b09d939f777p+4},    // A = 26
    {0x1.d1ab1c2dccea4p-94, 0x1.c0977b445b57fp+4, 0x1.c0977b445b57fp+4},    // A = 27
    {0x1.0a18a2635085ep-98, 0x1.d7bf0a72677b1p+4, 0x1.d7bf0a72677b1p+4},    // A = 28
    {0x1.259f98b4358aep-103, 0x1.ef2505e3d2dfp+4, 0x1.ef2505e3d2dfp+4},     // A = 29
    {0x1.3932c5047d60fp-108, 0x1.0363a7e4b36a4p+5, 0x1.0363a7e4b36a4p+5},   // A = 30
    {0x1.434d2e783f5bdp-113, 0x1.0f51f6eedf9e3p+5, 0x1.0f51f6eedf9e3p+5},   // A = 31
    {0x1.434d2e783f5bdp-118, 0x1.1b5c8301434a7p+5, 0x1.1b5c8301434a7p+5},   // A = 32
    {0x1.3981254dd0d52p-123, 0x1.27826da435a7ep+5, 0x1.27826da435a7ep+5},   // A = 33
    {0x1.2710231c0fd7ap-128, 0x1.33c2e5a8ef55fp+5, 0x1.33c2e5a8ef55fp+5},   // A = 34
    {0x1.0dc59c716d91fp-133, 0x1.401d2601b999cp+5, 0x1.401d2601b999cp+5},   // A = 35
    {0x1.df983290c2ca9p-139, 0x1.4c9074bb756dcp+5, 0x1.4c9074bb756dcp+5},   // A = 36
    {0x1.9ec8d1c94e85bp-144, 0x1.591c2213e89ep+5, 0x1.591c2213e89ep+5},     // A = 37
    {0x1.5d4acb9c0c3abp-149, 0x1.65bf87a8fa6ddp+5, 0x1.65bf87a8fa6ddp+5},   // A = 38
    {0x1.1e99449a4bacep-154, 0x1.727a07bda271bp+5, 0x1.727a07bda271bp+5},   // A = 39
    {0x1.ca8ed42a12ae3p-160, 0x1.7f4b0c91ca503p+5, 0x1.7f4b0c91ca503p+5},   // A = 40
    {0x1.65e61c39d0241p-165, 0x1.8c3207cacb566p+5, 0x1.8c3207cacb566p+5},   // A = 41
    {0x1.10af527530de8p-170, 0x1.992e71ea87737p+5, 0x1.992e71ea87737p+5},   // A = 42
    {0x1.95db45257e512p-176, 0x1.a63fc9d3658bep+5, 0x1.a63fc9d3658bep+5},   // A = 43
    {0x1.272b1b03fec6ap-181, 0x1.b3659457b5cd2p+5, 0x1.b3659457b5cd2p+5},   // A = 44
    {0x1.a3cb872220647p-187, 0x1.c09f5bd335d36p+5, 0x1.c09f5bd335d36p+5},   // A = 45
    {0x1.240804f65951p-192, 0x1.cdecafcd97bf6p+5, 0x1.cdecafcd97bf6p+5},    // A = 46
    {0x1.8da8e0a127eb9p-198, 0x1.db4d24a5141cbp+5, 0x1.db4d24a5141cbp+5},   // A = 47
    {0x1.091b406b6ff26p-203, 0x1.e8c053402dd47p+5, 0x1.e8c053402dd47p+5},   // A = 48
    {0x1.5a42f0dfeb085p-209, 0x1.f645d8c5ea3a9p+5, 0x1.f645d8c5ea3a9p+5},   // A = 49
    {0x1.bb36f6e12cd77p-215, 0x1.01eeab2deb25ap+6, 0x1.01eeab2deb25ap+6},   // A = 50
    {0x1.161872bf7b823p-220, 0x1.08c33874a3027p+6, 0x1.08c33874a3027p+6},   // A = 51
    {0x1.56457989358c9p-226, 0x1.0fa0686fa5f64p+6, 0x1.0fa0686fa5f64p+6},   // A = 52
    {0x1.9d4f1058674dfp-232, 0x1.168611027ad4dp+6, 0x1.168611027ad4dp+6},   // A = 53
    {0x1.e9d8f6ed83ea9p-238, 0x1.1d7409a3b3c49p+6, 0x1.1d7409a3b3c49p+6},   // A = 54
    {0x1.1d008faac5c5p-243, 0x1.246a2b46bdfe5p+6, 0x1.246a2b46bdfe5p+6},    // A = 55
    {0x1.45b77f9e98e12p-249, 0x1.2b6850474afebp+6, 0x1.2b6850474afebp+6},   // A = 56
    {0x1.6db793c887b96p-255, 0x1.326e54562eec5p+6, 0x1.326e54562eec5p+6},   // A = 57
    {0x1.938cc661b03f5p-261, 0x1.397c146793bcfp+6, 0x1.397c146793bcfp+6},   // A = 58
    {0x1.b5bfc17fa97d1p-267, 0x1.40916ea263f93p+6, 0x1.40916ea263f93p+6},   // A = 59
    {0x1.d2eeac43e7fcep-273, 0x1.47ae4250d2ee3p+6, 0x1.47ae4250d2ee3p+6},   // A = 60
    {0x1.e9e56d649f767p-279, 0x1.4ed26fd1eab52p+6, 0x1.4ed26fd1eab52p+6},   // A = 61
    {0x1.f9b3059128bc5p-285, 0x1.55fdd88c0ac6cp+6, 0x1.55fdd88c0ac6cp+6},   // A = 62
    {0x1.00dcf6a320e1bp-290, 0x1.5d305ee043db1p+6, 0x1.5d305ee043db1p+6},   // A = 63
    {0x1.00dcf6a320e1bp-296, 0x1.6469e61e7fa8dp+6, 0x1.6469e61e7fa8dp+6},   // A = 64
    {0x1.f9d2a2bb5471ap-303, 0x1.6baa527a64b5cp+6, 0x1.6baa527a64b5cp+6},   // A = 65
    {0x1.ea7ead50ce019p-309, 0x1.72f18900e7dc1p+6, 0x1.72f18900e7dc1p+6},   // A = 66
    {0x1.d48849da8f4a1p-315, 0x1.7a3f6f8e7e756p+6, 0x1.7a3f6f8e7e756p+6},   // A = 67
    {0x1.b8f8bdfae136ap-321, 0x1.8193ecc5e5441p+6, 0x1.8193ecc5e5441p+6},   // A = 68
    {0x1.99046602abcadp-327, 0x1.88eee807713fdp+6, 0x1.88eee807713fdp+6},   // A = 69
    {0x1.75f56494ba53p-333, 0x1.90504968e0595p+6, 0x1.90504968e0595p+6},    // A = 70
    {0x1.5116e3adb9fb8p-339, 0x1.97b7f9ada1216p+6, 0x1.97b7f9ada1216p+6},   // A = 71
    {0x1.2ba2917dfaa6bp-345, 0x1.9f25e23f8903p+6, 0x1.9f25e23f8903p+6},     // A = 72
    {0x1.06b1981a48761p-351, 0x1.a699ed27f1702p+6, 0x1.a699ed27f1702p+6},   // A = 73
    {0x1.c6639f500ea2bp-358, 0x1.ae14050934ffep+6, 0x1.ae14050934ffep+6},   // A = 74
    {0x1.83bed30a49eddp-364, 0x1.b5941518860ep+6, 0x1.b5941518860ep+6},     // A = 75
    {0x1.4685bf3115d5cp-370, 0x1.bd1a091818ed8p+6, 0x1.bd1a091818ed8p+6},   // A = 76
    {0x1.0f653132c5ae5p-376, 0x1.c4a5cd519c386p+6, 0x1.c4a5cd519c386p+6},   // A = 77
    {0x1.bd5dda94f5a15p-383, 0x1.cc374e90fa32p+6, 0x1.cc374e90fa32p+6},     // A = 78
    {0x1.68cda75b82f0ep-389, 0x1.d3ce7a1f5e945p+6, 0x1.d3ce7a1f5e945p+6},   // A = 79
    {0x1.20a485e2cf272p-395, 0x1.db6b3dbe7c7b3p+6, 0x1.db6b3dbe7c7b3p+6},   // A = 80
    {0x1.c8206e6fe5609p-402, 0x1.e30d87a41070bp+6, 0x1.e30d87a41070bp+6},   // A = 81
    {0x1.64005631debbcp-408, 0x1.eab546759aeb7p+6, 0x1.eab546759aeb7p+6},   // A = 82
    {0x1.1281cd42368aap-414, 0x1.f26269444fd22p+6, 0x1.f26269444fd22p+6},   // A = 83
    {0x1.a24be37116289p-421, 0x1.fa14df8937d84p+6, 0x1.fa14df8937d84p+6},   // A = 84
    {0x1.3af3de7343e25p-427, 0x1.00e64c90c06p+7, 0x1.00e64c90c06p+7},       // A = 85
    {0x1.d4c44522a0925p-434, 0x1.04c4c3257ce1fp+7, 0x1.04c4c3257ce1fp+7},   // A = 86
    {0x1.58d700d5cb747p-440, 0x1.08a5cbd05ccd2p+7, 0x1.08a5cbd05ccd2p+7},   // A = 87
    {0x1.f595d2ab567adp-447, 0x1.0c895f0bf5d94p+7, 0x1.0c895f0bf5d94p+7},   // A = 88
    {0x1.68b0c583d6a32p-453, 0x1.106f757e613a1p+7, 0x1.106f757e613a1p+7},   // A = 89
    {0x1.007db446ff07fp-459, 0x1.145807f7c6377p+7, 0x1.145807f7c6377p+7},   // A = 90
    {0x1.68c751f8f6329p-466, 0x1.18430f70f5468p+7, 0x1.18430f70f5468p+7},   // A = 91
    {0x1.f5f3ec7bc5d71p-473, 0x1.1c30850a12bd5p+7, 0x1.1c30850a12bd5p+7},   // A = 92
    {0x1.596e0e189e2b6p-479, 0x1.202062095049p+7, 0x1.202062095049p+7},     // A = 93
    {0x1.d65f64e59b77p-486, 0x1.24129fd9b45c2p+7, 0x1.24129fd9b45c2p+7},    // A = 94
    {0x1.3ce1f3216b6ddp-492, 0x1.28073809eed87p+7, 0x1.28073809eed87p+7},   // A = 95
    {0x1.a6829981e4927p-499, 0x1.2bfe244b3a423p+7, 0x1.2bfe244b3a423p+7},   // A = 96
    {0x1.16c503a23d141p-505, 0x1.2ff75e7048d71p+7, 0x1.2ff75e7048d71p+7},   // A = 97
    {0x1.6c1b7275dcd65p-512, 0x1.33f2e06c3cec6p+7, 0x1.33f2e06c3cec6p+7},   // A = 98
    {0x1.d6c3cf76c59b9p-519, 0x1.37f0a451ac027p+7, 0x1.37f0a451ac027p+7},   // A = 99
    {0x1.2d4a1e607e781p-525, 0x1.3bf0a451ac027p+7, 0x1.3bf0a451ac027p+7},   // A = 100
    {0x1.7dd50faf84657p-532, 0x1.3ff2dabaea267p+7, 0x1.3ff2dabaea267p+7},   // A = 101
    {0x1.df297d187dfcdp-539, 0x1.43f741f8cb10ap+7, 0x1.43f741f8cb10ap+7},   // A = 102
    {0x1.29bb552f8772dp-545, 0x1.47fdd49293a01p+7, 0x1.47fdd49293a01p+7},   // A = 103
    {0x1.6e7068d8092aep-552, 0x1.4c068d2a9a15cp+7, 0x1.4c068d2a9a15cp+7},   // A = 104
    {0x1.beb4eb15fc8c1p-559, 0x1.5011667d7f256p+7, 0x1.5011667d7f256p+7},   // A = 105
    {0x1.0db5afbffdea5p-565, 0x1.541e5b616e908p+7, 0x1.541e5b616e908p+7},   // A = 106
    {0x1.42a4b5885d35p-572, 0x1.582d66c566f24p+7, 0x1.582d66c566f24p+7},    // A = 107
    {0x1.7e64655f3f0f7p-579, 0x1.5c3e83b08865fp+7, 0x1.5c3e83b08865fp+7},   // A = 108
    {0x1.c10c3547ec1b8p-586, 0x1.6051ad4169b74p+7, 0x1.6051ad4169b74p+7},   // A = 109
    {0x1.05439cac2c47ep-592, 0x1.6466dead73cfep+7, 0x1.6466dead73cfep+7},   // A = 110
    {0x1.2d470c4e9d271p-599, 0x1.687e1340431aap+7, 0x1.687e1340431aap+7},   // A = 111
    {0x1.585132a2fcbefp-606, 0x1.6c97465b0e96bp+7, 0x1.6c97465b0e96bp+7},   // A = 112
    {0x1.8605e345153bfp-613, 0x1.70b27374145b3p+7, 0x1.70b27374145b3p+7},   // A = 113
    {0x1.b5eba9d8cb7dbp-620, 0x1.74cf96160b4dep+7, 0x1.74cf96160b4dep+7},   // A = 114
    {0x1.e76cb424808bep-627, 0x1.78eea9df99d14p+7, 0x1.78eea9df99d14p+7},   // A = 115
    {0x1.0cec86b309211p-633, 0x1.7d0faa82d1355p+7, 0x1.7d0faa82d1355p+7},   // A = 116
    {0x1.263516a53c4ffp-640, 0x1.813293c4adb5p+7, 0x1.813293c4adb5p+7},     // A = 117
    {0x1.3f23e47f2bba8p-647, 0x1.8557617c9acefp+7, 0x1.8557617c9acefp+7},   // A = 118
    {0x1.5746e043f2ccfp-654, 0x1.897e0f93fbcb6p+7, 0x1.897e0f93fbcb6p+7},   // A = 119
    {0x1.6e2977bff1ebbp-661, 0x1.8da69a05b841bp+7, 0x1.8da69a05b841bp+7},   // A = 120
    {0x1.83584be68dab1p-668, 0x1.91d0fcddcc731p+7, 0x1.91d0fcddcc731p+7},   // A = 121
    {0x1.9665084a05f27p-675, 0x1.95fd3438dd526p+7, 0x1.95fd3438dd526p+7},   // A = 122
    {0x1.a6ea2e16eb21cp-682, 0x1.9a2b3c43d012ap+7, 0x1.9a2b3c43d012ap+7},   // A = 123
    {0x1.b48ea3306e967p-689, 0x1.9e5b113b65173p+7, 0x1.9e5b113b65173p+7},   // A = 124
    {0x1.bf08d841fa753p-696, 0x1.a28caf6bd623cp+7, 0x1.a28caf6bd623cp+7},   // A = 125
    {0x1.c6215db8ddecep-703, 0x1.a6c0133077a9cp+7, 0x1.a6c0133077a9cp+7},   // A = 126
    {0x1.c9b4c7476cc67p-710, 0x1.aaf538f35d14bp+7, 0x1.aaf538f35d14bp+7},   // A = 127
    {0x1.c9b4c7476cc67p-717, 0x1.af2c1d2cfff76p+7, 0x1.af2c1d2cfff76p+7},   // A = 128
    {0x1.c628765ab757cp-724, 0x1.b364bc63e9fc3p+7, 0x1.b364bc63e9fc3p+7},   // A = 129
    {0x1.bf2bc73dc0566p-731, 0x1.b79f132c617e8p+7, 0x1.b79f132c617e8p+7},   // A = 130
    {0x1.b4ee32115844cp-738, 0x1.bbdb1e2818b24p+7, 0x1.bbdb1e2818b24p+7},   // A = 131
    {0x1.a7b0acabf880cp-745, 0x1.c018da05df413p+7, 0x1.c018da05df413p+7},   // A = 132
    {0x1.97c30e1ec4d0ap-752, 0x1.c458438156462p+7, 0x1.c458438156462p+7},   // A = 133
    {0x1.858102067739fp-759, 0x1.c8995762a68e9p+7, 0x1.c8995762a68e9p+7},   // A = 134
    {0x1.714eb42c0e6fdp-766, 0x1.ccdc127e390edp+7, 0x1.ccdc127e390edp+7},   // A = 135
    {0x1.5b955e47951dfp-773, 0x1.d12071b47171fp+7, 0x1.d12071b47171fp+7},   // A = 136
    {0x1.44bfe07eacf4cp-780, 0x1.d56671f16ab32p+7, 0x1.d56671f16ab32p+7},   // A = 137
    {0x1.2d3789bbfd2d3p-787, 0x1.d9ae102cb5acdp+7, 0x1.d9ae102cb5acdp+7},   // A = 138
    {0x1.15612fa3e74cap-794, 0x1.ddf74969198bcp+7, 0x1.ddf74969198bcp+7},   // A = 139
    {0x1.fb355e6d89b0bp-802, 0x1.e2421ab456145p+7, 0x1.e2421ab456145p+7},   // A = 140
    {0x1.cc71cf5dfde73p-809, 0x1.e68e8126e7aa5p+7, 0x1.e68e8126e7aa5p+7},   // A = 141
    {0x1.9f0c72cf510a1p-816, 0x1.eadc79e3cd0a3p+7, 0x1.eadc79e3cd0a3p+7},   // A = 142
    {0x1.738316351834p-823, 0x1.ef2c02184ea52p+7, 0x1.ef2c02184ea52p+7},    // A = 143
    {0x1.4a3ba1f64e672p-830, 0x1.f37d16fbc791cp+7, 0x1.f37d16fbc791cp+7},   // A = 144
    {0x1.238416eb158abp-837, 0x1.f7cfb5cf70027p+7, 0x1.f7cfb5cf70027p+7},   // A = 145
    {0x1.ff26bb792243dp-845, 0x1.fc23dbde2934dp+7, 0x1.fc23dbde2934dp+7},   // A = 146
    {0x1.bd15891e97bdbp-852, 0x1.003cc33e25668p+8, 0x1.003cc33e25668p+8},   // A = 147
    {0x1.80f007e31b73ap-859, 0x1.02685983b8c86p+8, 0x1.02685983b8c86p+8},   // A = 148
    {0x1.4aaf465893499p-866, 0x1.0494af7327bacp+8, 0x1.0494af7327bacp+8},   // A = 149
    {0x1.1a2f2af6403ecp-873, 0x1.06c1c3c43e7c3p+8, 0x1.06c1c3c43e7c3p+8},   // A = 150
    {0x1.de67b3a4e0342p-881, 0x1.08ef953325d8fp+8, 0x1.08ef953325d8fp+8},   // A = 151
    {0x1.92de108ad7c02p-888, 0x1.0b1e22804d0ebp+8, 0x1.0b1e22804d0ebp+8},   // A = 152
    {0x1.510a17e0ea0a2p-895, 0x1.0d4d6a7054454p+8, 0x1.0d4d6a7054454p+8},   // A = 153
    {0x1.1822fc930bab5p-902, 0x1.0f7d6bcbf795ep+8, 0x1.0f7d6bcbf795ep+8},   // A = 154
    {0x1.cead65b273111p-910, 0x1.11ae255ffa9e7p+8, 0x1.11ae255ffa9e7p+8},   // A = 155
    {0x1.7ba1f78bdb21bp-917, 0x1.13df95fd149acp+8, 0x1.13df95fd149acp+8},   // A = 156
    {0x1.35826b3f7995cp-924, 0x1.1611bc77ddp+8, 0x1.1611bc77ddp+8},         // A = 157
    {0x1.f57bd16a1602dp-932, 0x1.184497a8b8968p+8, 0x1.184497a8b8968p+8},   // A = 158
    {0x1.93b5ca6580d06p-939, 0x1.1a78266bc70d7p+8, 0x1.1a78266bc70d7p+8},   // A = 159
    {0x1.42f7d51e00a6bp-946, 0x1.1cac67a0d1051p+8, 0x1.1cac67a0d1051p+8},   // A = 160
    {0x1.00c508d6a9107p-953, 0x1.1ee15a2b368b1p+8, 0x1.1ee15a2b368b1p+8},   // A = 161
    {0x1.95c26cc8279b9p-961, 0x1.2116fcf1de065p+8, 0x1.2116fcf1de065p+8},   // A = 162
    {0x1.3ea219be2886cp-968, 0x1.234d4edf238e7p+8, 0x1.234d4edf238e7p+8},   // A = 163
    {0x1.f160effd200a9p-976, 0x1.25844ee0c8abp+8, 0x1.25844ee0c8abp+8},     // A = 164
    {0x1.81d86349cb47dp-983, 0x1.27bbfbe7e478dp+8, 0x1.27bbfbe7e478dp+8},   // A = 165
    {0x1.2984ecf1f6313p-990, 0x1.29f454e8d4306p+8, 0x1.29f454e8d4306p+8},   // A = 166
    {0x1.c813d0651d6b9p-998, 0x1.2c2d58db2c0c6p+8, 0x1.2c2d58db2c0c6p+8},   // A = 167
    {0x1.5b7ccf89fe08dp-1005, 0x1.2e6706b9a88bdp+8, 0x1.2e6706b9a88bdp+8},  // A = 168
    {0x1.072f9295f56c3p-1012, 0x1.30a15d82200e2p+8, 0x1.30a15d82200e2p+8},  // A = 169
    {0x1.8c53af9080a2fp-1020, 0x1.32dc5c3574c5fp+8, 0x1.32dc5c3574c5fp+8},  // A = 170
    {0x0.09455373a92f4p-1022, 0x1.351801d78700bp+8, 0x1.351801d78700bp+8},  // A = 171
    {0x0.000dcc6464b46p-1022, 0x1.37544d6f27bf8p+8, 0x1.37544d6f27bf8p+8},  // A = 172
    {0x0.0000146b1fa84p-1022, 0x1.39913e060ba97p+8, 0x1.39913e060ba97p+8},  // A = 173
    {0x0.0000001e0a7b1p-1022, 0x1.3bced2a8d07d8p+8, 0x1.3bced2a8d07d8p+8},  // A = 174
    {0x0.000000002bf21p-1022, 0x1.3e0d0a6e84968p+8, 0x1.3e0d0a6e84968p+8},  // A = 175
    {0x0.00000000003ffp-1022, 0x1.404bdceb50651p+8, 0x1.404bdceb50651p+8},  // A = 176
    {0x0.0000000000006p-1022, 0x1.42872f35587ap+8, 0x1.42872f35587ap+8},    // A = 177
    {0x0p+0, 0x0p+0, 0x0p+0},                                               // A = 178: P is 0
}};
// clang-format on

template <double Row::*T>
constexpr DoubleTerms terms_with() {
    // The column is chosen by a pointer to member given as a template argument, so each
    // instantiation is tied to one logarithm at compile time and nothing is selected while a
    // program runs. The array starts with zeros in every entry, and the loop then overwrites all
    // of them. The function has to stay usable in constant evaluation, because both tables below
    // are constinit: a step that can only be done at run time, such as calling a library logarithm
    // that is not constexpr, would stop them from compiling.
    DoubleTerms terms{};
    // The index is the same in both arrays, so the entry for A stays at A - 1: i = 2 gives A = 3
    // with P = 0x1.5555555555555p-3 and T = 0x1.8e69d7377a7fep-1. The braces fill Term in its
    // declared order, P first. Both arrays take their length from double_term_count, which keeps i
    // in range for each. That constant has to match the number of rows written above: surplus rows
    // are a compile error, but missing ones would silently become zeros, and a zero P reads as the
    // end of the search.
    for (std::size_t i = 0; i < double_term_count; ++i) terms[i] = {rows[i].P, rows[i].*T};
    // The array is returned by value during constant evaluation, so its contents become the
    // initial data of the table and no loop or copy runs at program start. Each of the two tables
    // carries its own full P column, taken from the same rows, so P and T of a term sit next to
    // each other and the two tables cannot disagree on P.
    return terms;
}

}  // namespace

// Being constinit, the table is complete before any dynamic initialization, so initializers of
// static objects in other source files can already read it, whatever the order in which those
// files are initialized. It also makes the compiler reject an initializer that is not a constant.
// It does not imply const, which is why both words stand here. A const object at namespace scope
// would normally be local to its source file; the extern declaration in the included header is
// what gives this one external linkage, so that header has to come first.
constinit const DoubleTerms decimal_log_terms = terms_with<&Row::decimal_T>();
// The template argument is all that ties this name to its column: both member pointers have the
// same type, so the compiler would accept either one. The entry for A = 10 is at index 9 and pairs
// P = 0x1.27e4fb7789f5dp-22 with T = 0x1.a3d32853edcc7p+2, about 6.56. The six-byte table that
// follows does not go through terms_with, because its P is divided and rounded in another number
// format and reaches zero much sooner, at A = 35 instead of 178, so it shares no column with the
// rows above and is written out in full.
constinit const DoubleTerms natural_log_terms = terms_with<&Row::natural_T>();

// clang-format off
constinit const SixByteTerms six_byte_terms = {{
    {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // A = 1
    {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x7F, 0xFB, 0x84, 0x9A, 0x20, 0x1A}},  // A = 2
    {{0x7E, 0xAA, 0xAA, 0xAA, 0xAA, 0x2A}, {0x80, 0xBD, 0x9B, 0xEB, 0x34, 0x47}},  // A = 3
    {{0x7C, 0xAA, 0xAA, 0xAA, 0xAA, 0x2A}, {0x81, 0x5C, 0x10, 0xC3, 0xAA, 0x30}},  // A = 4
    {{0x7A, 0x88, 0x88, 0x88, 0x88, 0x08}, {0x82, 0x8F, 0x37, 0x4E, 0x11, 0x05}},  // A = 5
    {{0x77, 0x0A, 0xB6, 0x60, 0x0B, 0x36}, {0x82, 0x7E, 0x1E, 0x89, 0xDE, 0x36}},  // A = 6
    {{0x74, 0x0B, 0xD0, 0x00, 0x0D, 0x50}, {0x82, 0x71, 0x35, 0x9F, 0xF4, 0x6C}},  // A = 7
    {{0x71, 0x0B, 0xD0, 0x00, 0x0D, 0x50}, {0x83, 0xA8, 0x93, 0x6C, 0x60, 0x13}},  // A = 8
    {{0x6E, 0xB4, 0x2A, 0x1D, 0xEF, 0x38}, {0x83, 0xF7, 0x29, 0x94, 0xE9, 0x31}},  // A = 9
    {{0x6B, 0xC3, 0xBB, 0x7D, 0xF2, 0x13}, {0x83, 0xF8, 0x29, 0x94, 0xE9, 0x51}},  // A = 10
    {{0x67, 0xA7, 0x3F, 0x2B, 0x32, 0x57}, {0x83, 0x9A, 0xEA, 0xAA, 0x3C, 0x73}},  // A = 11
    {{0x64, 0xC4, 0x7F, 0xC7, 0x76, 0x0F}, {0x84, 0x31, 0x03, 0xA9, 0xE2, 0x0A}},  // A = 12
    {{0x60, 0x40, 0x9D, 0x30, 0x92, 0x30}, {0x84, 0xED, 0x46, 0x5F, 0xB5, 0x1C}},  // A = 13
    {{0x5C, 0x00, 0x46, 0xA5, 0xCB, 0x49}, {0x84, 0xD0, 0xA0, 0xE9, 0x0B, 0x2F}},  // A = 14
    {{0x58, 0x99, 0x39, 0x9F, 0x3F, 0x57}, {0x84, 0x3D, 0xB2, 0x2E, 0xDD, 0x41}},  // A = 15
    {{0x54, 0x99, 0x39, 0x9F, 0x3F, 0x57}, {0x84, 0xDC, 0x02, 0x42, 0x21, 0x55}},  // A = 16
    {{0x50, 0x80, 0x81, 0x3B, 0x96, 0x4A}, {0x84, 0x28, 0x38, 0x2D, 0xD1, 0x68}},  // A = 17
    {{0x4C, 0xC7, 0x1D, 0xC3, 0x13, 0x34}, {0x84, 0x77, 0xD7, 0xC5, 0xE6, 0x7C}},  // A = 18
    {{0x48, 0x05, 0x34, 0xDA, 0xA4, 0x17}, {0x85, 0xBB, 0x16, 0x46, 0xAE, 0x08}},  // A = 19
    {{0x43, 0x08, 0x20, 0x5D, 0xA1, 0x72}, {0x85, 0xCE, 0x80, 0xC8, 0x16, 0x13}},  // A = 20
    {{0x3F, 0xE1, 0xB6, 0x77, 0xDC, 0x38}, {0x85, 0x76, 0x36, 0xB0, 0xAA, 0x1D}},  // A = 21
    {{0x3B, 0xBA, 0x6D, 0xCB, 0x71, 0x06}, {0x85, 0xB3, 0x50, 0xF8, 0x67, 0x28}},  // A = 22
    {{0x36, 0xA9, 0x98, 0xA0, 0x0D, 0x3B}, {0x85, 0x01, 0xE1, 0xC9, 0x4C, 0x33}},  // A = 23
    {{0x31, 0x8C, 0xCB, 0x80, 0x67, 0x79}, {0x85, 0x06, 0x12, 0x76, 0x57, 0x3E}},  // A = 24
    {{0x2D, 0xAB, 0xE8, 0x66, 0x9E, 0x1F}, {0x85, 0xDE, 0x3D, 0x71, 0x86, 0x49}},  // A = 25
    {{0x28, 0x48, 0xE3, 0x2F, 0x74, 0x44}, {0x85, 0xD1, 0xC9, 0x4E, 0xD8, 0x54}},  // A = 26
    {{0x23, 0xDA, 0x16, 0x8E, 0xD5, 0x68}, {0x85, 0x2F, 0xA2, 0xBD, 0x4B, 0x60}},  // A = 27
    {{0x1F, 0xA1, 0x31, 0x51, 0x0C, 0x05}, {0x85, 0x34, 0x39, 0x85, 0xDF, 0x6B}},  // A = 28
    {{0x1A, 0x12, 0x5A, 0xCC, 0xCF, 0x12}, {0x85, 0xE9, 0xF1, 0x82, 0x92, 0x77}},  // A = 29
    {{0x15, 0x35, 0x82, 0x62, 0x99, 0x1C}, {0x86, 0x5A, 0xF2, 0xD3, 0xB1, 0x01}},  // A = 30
    {{0x10, 0x15, 0x3C, 0x97, 0xA6, 0x21}, {0x86, 0x70, 0x77, 0xFB, 0xA8, 0x07}},  // A = 31
    {{0x0B, 0x15, 0x3C, 0x97, 0xA6, 0x21}, {0x86, 0xA2, 0x80, 0x41, 0xAE, 0x0D}},  // A = 32
    {{0x06, 0xDE, 0xA6, 0x92, 0xC0, 0x1C}, {0x86, 0x1B, 0xD2, 0x36, 0xC1, 0x13}},  // A = 33
    {{0x01, 0xFE, 0x8D, 0x11, 0x88, 0x13}, {0x86, 0x79, 0xD4, 0x72, 0xE1, 0x19}},  // A = 34
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // A = 35: P is 0
}};
// clang-format on

}  // namespace engine
