# Writes the default inbox file: a comment and a call with an empty command list.
file(WRITE "${OUT}" "/* Tobbin -> Toolden */\nwindow.__tobbin&&__tobbin([]);\n")
