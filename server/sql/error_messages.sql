-- Translations of raw error texts into messages for the user. PKG_ERRO.
-- MENSAGEM_ERRO takes the first row, by SEQUENCIA, whose PADRAO (a case-
-- sensitive LIKE pattern) matches the raw text. When EXTRACAO (a regular
-- expression) matches, its groups replace %1, %2, ... in MENSAGEM, otherwise
-- %1 becomes the first line of the raw text.
-- Application errors come first: their own text is already meant for the user.
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (10, '%ORA-20___: %', 'ORA-20\d\d\d: ([^\n]*)', '%1');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (20, '%UNIQUE constraint failed%', 'UNIQUE constraint failed: ([^\n]*)',
  'Registro duplicado: já existe um registro com o mesmo valor em %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (21, '%ORA-00001%', 'constraint \(([^)]*)\)',
  'Registro duplicado: já existe um registro com o mesmo valor em %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (30, '%FOREIGN KEY constraint failed%', NULL,
  'Operação não permitida: o registro faz referência a um registro que não existe, ou ainda há registros que dependem dele. Verifique os registros relacionados.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (31, '%ORA-02291%', NULL,
  'Operação não permitida: o registro faz referência a um registro que não existe. Verifique os dados informados.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (32, '%ORA-02292%', NULL,
  'Operação não permitida: o registro não pode ser excluído porque ainda há registros que dependem dele.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (40, '%NOT NULL constraint failed%', 'NOT NULL constraint failed: ([^\n]*)',
  'Campo obrigatório não informado: %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (41, '%ORA-01400%', 'into \(([^)]*)\)',
  'Campo obrigatório não informado: %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (50, '%CHECK constraint failed%', 'CHECK constraint failed: ([^\n]*)',
  'Valor inválido: a regra %1 não foi respeitada.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (60, '%no such table%', 'no such table: ([^\n]*)',
  'Tabela ou visão inexistente: %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (61, '%ORA-00942%', NULL,
  'Tabela ou visão inexistente.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (62, '%no such column%', 'no such column: ([^\n]*)',
  'Coluna inexistente: %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (63, '%no such function%', 'no such function: ([^\n]*)',
  'Função ou rotina inexistente: %1.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (70, '%database is locked%', NULL,
  'O banco de dados está ocupado por outra sessão. Aguarde alguns instantes e tente novamente.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (71, '%database table is locked%', NULL,
  'O banco de dados está ocupado por outra sessão. Aguarde alguns instantes e tente novamente.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (72, '%readonly database%', NULL,
  'O banco de dados está disponível somente para leitura. A alteração não foi gravada.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (73, '%database or disk is full%', NULL,
  'Não há espaço em disco para gravar os dados.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (74, '%disk I/O error%', NULL,
  'Erro de leitura ou gravação no disco do banco de dados.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (80, '%ORA-01979%', 'role ''([^'']*)''',
  'Senha ausente ou inválida para o papel %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (81, '%ORA-01924%', 'role ''([^'']*)''',
  'O papel %1 não foi concedido ao usuário ou não existe.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (82, '%ORA-01919%', 'role ''([^'']*)''',
  'O papel %1 não existe.');

INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (90, '%syntax error%', 'near "([^"]*)"',
  'Erro de sintaxe no comando SQL, próximo de "%1".');

-- Values that do not fit the column's declared type, and queries Oracle
-- refuses.
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (91, '%ORA-12899%', 'column (?:"[^"]*"\.)*"([^"]*)" \(actual: (\d+), maximum: (\d+)\)',
  'O valor informado para %1 tem %2 caracteres; o máximo é %3.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (92, '%ORA-01438%', 'column (?:"[^"]*"\.)*"([^"]*)" \(precision: (\d+), scale: (\d+)\)',
  'O valor informado para %1 é grande demais: a coluna aceita %2 dígitos, %3 deles após a vírgula.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (93, '%ORA-01438%', NULL,
  'O valor informado é grande demais para a precisão da coluna.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (94, '%ORA-01427%', NULL,
  'A subconsulta deveria retornar uma única linha, mas retornou mais de uma.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (95, '%ORA-00937%', NULL,
  'A consulta mistura totais com colunas que não estão agrupadas: inclua as colunas no GROUP BY.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (96, '%ORA-00979%', NULL,
  'A consulta usa uma expressão que não está no GROUP BY.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (97, '%ORA-01790%', NULL,
  'As consultas unidas têm colunas de tipos diferentes na mesma posição.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (98, '%ORA-01481%', NULL,
  'Formato de número inválido.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (99, '%ORA-12705%', NULL,
  'Configuração de idioma ou território inválida.');

-- Errors of the Oracle dialect that a user's own filter condition can reach.
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (100, '%ORA-03001%', 'unimplemented feature: ([^\n]*)',
  'Recurso do SQL não suportado: %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (101, '%ORA-01476%', NULL,
  'Divisão por zero.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (102, '%ORA-01722%', NULL,
  'Número inválido: um texto foi usado onde se esperava um número.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (103, '%ORA-01426%', NULL,
  'Estouro numérico: o resultado excede o maior número permitido.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (104, '%ORA-01428%', 'argument ''([^'']*)''',
  'Argumento fora do intervalo permitido: %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (105, '%ORA-018__%', NULL,
  'Data inválida ou fora do formato esperado.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (106, '%ORA-00904%', 'ORA-00904: "?([^":\n]*)',
  'Coluna inexistente: %1.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (107, '%ORA-00932%', NULL,
  'Tipos de dados incompatíveis na expressão.');
INSERT INTO NORVA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, EXTRACAO, MENSAGEM) VALUES
 (108, '%ORA-0093_%', NULL,
  'Erro de sintaxe no comando SQL.')
