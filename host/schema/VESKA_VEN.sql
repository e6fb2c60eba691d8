-- Schema VESKA_VEN: sales (customers and other entities).

CREATE TABLE VESKA_VEN.ENTIDADE (
    ID_ENTIDADE NUMBER(10) NOT NULL PRIMARY KEY,
    ATIVA       NUMBER(1)
);
