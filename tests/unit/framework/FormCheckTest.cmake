# Compiles broken copies of Unit1.form the way the build does and checks that
# each fails with FILE:LINE:COLUMN: error: WHAT at the offending place, and
# leaves no output behind.
# -DFORMCONV=... -DWORK_DIR=... -DUNIT1_FORM=...

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(READ ${UNIT1_FORM} Original)

set(Failures "")
set(Index 0)
# FROM | TO | LINE:COLUMN: error: WHAT
foreach(Case
        "Caption = 'Button1'|Captoin = 'Button1'|21:5: error: Button1.Captoin: property does not exist"
        "object Memo1: TMemo|object Memo1: TListBox|25:3: error: Memo1: class TListBox not found"
        "Caption = 'Button1'|Caption = 12|21:5: error: Button1.Caption: Expected string, found integer"
        "  Top = 114|  Top = 4294967296|3:3: error: Form1.Top: Integer 4294967296 is out of range"
        "Font.Charset = DEFAULT_CHARSET|Font.Charset = 300|8:3: error: Form1.Font.Charset: Character set 300 is out of range"
        "ScrollBars = ssVertical\n    TabOrder = 1|ScrollBars = ssDiagonal\n    TabOrder = 1|32:5: error: Memo1.ScrollBars: Invalid property value ssDiagonal"
        "Font.Style = []|Font.Style = [fsBlinking]|12:3: error: Form1.Font.Style: Invalid property value fsBlinking"
        "OnClick = Button1Click|OnClick = Button2Click|23:5: error: Button1.OnClick: Method Button2Click not found in TForm1"
        "object Memo2: TMemo|object Memo2: TButton|35:3: error: Memo2: field Memo2 holds a TMemo, not a TButton"
        "object Memo2: TMemo|object Memo3: TMemo|1:1: error: Form1: component Memo2 is missing"
        "object Form1: TForm1|object Form1: TForm2|1:1: error: Form1: class TForm2 is not a form of this program"
        "Caption = 'Form1'|Caption = 'Förm1'\n  Cäption = 'x'|7:3: error: Form1.Cäption: property does not exist"
        "  Top = 114|  Top 114|3:7: error: expected '=', found number 114"
        "Caption = 'Button1'|Caption = 'Button1'\n    TabStop = True|22:5: error: Button1.TabStop: the built form does not keep this setting (it is the default, or dropped)"
        "  Top = 114|  Top = 114\n  Top = 114|4:3: error: Form1.Top: set twice"
        "  Left = 192\n  Top = 114|  Top = 114\n  Left = 192|2:3: error: Form1.Top: out of the order the built form writes (Left comes first)")
    string(REPLACE "|" ";" Parts "${Case}")
    list(GET Parts 0 From)
    list(GET Parts 1 To)
    list(GET Parts 2 Expected)
    string(REPLACE "\\n" "\n" From "${From}")
    string(REPLACE "\\n" "\n" To "${To}")
    string(FIND "${Original}" "${From}" At)
    if(At EQUAL -1)
        message(FATAL_ERROR "case ${Index}: '${From}' is not in Unit1.form")
    endif()
    string(REPLACE "${From}" "${To}" Broken "${Original}")
    set(Form ${WORK_DIR}/${Index}/Unit1.form)
    set(Output ${WORK_DIR}/${Index}/Unit1.formbin)
    file(WRITE ${Form} "${Broken}")
    execute_process(COMMAND ${FORMCONV} text-to-binary ${Form} ${Output}
                    RESULT_VARIABLE Rc OUTPUT_VARIABLE Out ERROR_VARIABLE Err)
    if(Rc EQUAL 0)
        string(APPEND Failures "case ${Index} (${To}): compiled\n")
    elseif(NOT Err STREQUAL "${Form}:${Expected}\n")
        string(APPEND Failures "case ${Index}: expected\n  ${Form}:${Expected}\ngot\n  ${Err}")
    elseif(EXISTS ${Output} OR EXISTS ${Output}.tmp)
        string(APPEND Failures "case ${Index}: a failed run left its output behind\n")
    endif()
    math(EXPR Index "${Index} + 1")
endforeach()

execute_process(COMMAND ${FORMCONV} text-to-binary ${UNIT1_FORM} ${WORK_DIR}/Unit1.formbin
                RESULT_VARIABLE Rc ERROR_VARIABLE Err)
if(NOT Rc EQUAL 0)
    string(APPEND Failures "the real Unit1.form failed: ${Err}")
endif()
if(Failures)
    message(FATAL_ERROR "${Failures}")
endif()
